#pragma once

#include "gamerules/text_kinds.h"

#include <QObject>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tintomat {

class GameTextView;

// What the workshop's gradient makes: drawn as the game draws it, its code to read and copy,
// its size beside the main text against the kind's budget, and "Appliquer".
class WorkshopResult : public QObject
{
    Q_OBJECT
public:
    explicit WorkshopResult(QObject* parent);

    void AddTo(QVBoxLayout& layout);
    // The snippet made, beside `besideBytes` of the main text; `budget` the bytes the user
    // asked the main text to hold in, if any.
    void Show(const std::string& snippet, std::size_t besideBytes, TextKind kind,
              std::optional<std::size_t> budget);
    // What a gradient taken back came to.
    void TellTaken(const QString& said);

signals:
    void copyAsked();
    void applyAsked();

private:
    GameTextView* preview_;
    QPlainTextEdit* code_;
    QLabel* taken_;
    QLabel* size_;
};

} // namespace tintomat
