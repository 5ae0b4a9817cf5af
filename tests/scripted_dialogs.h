#pragma once

#include "widgets/modal_dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace tintomat {

// Modal dialogs answered from a script: color answers in turn (Cancel once they run out), and
// every message recorded as "title|text".
class ScriptedDialogs : public ModalDialogs
{
public:
    std::optional<ColorValue> ChooseColor(QWidget*, ColorValue current) override
    {
        seenColors.push_back(current);
        if (answers.empty()) {
            return std::nullopt;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(QWidget*, const QString& text, const QString& title) override
    {
        messages << title + u'|' + text;
    }
    std::optional<QString> ChooseFile(QWidget*, bool, const QString&, const QString&) override
    {
        if (files.empty()) {
            return std::nullopt;
        }
        const QString answer = files.front();
        files.pop_front();
        return answer;
    }
    std::optional<QString> ChooseFolder(QWidget*, const QString&) override
    {
        if (folders.empty()) {
            return std::nullopt;
        }
        const QString answer = folders.front();
        folders.pop_front();
        return answer;
    }
    std::optional<bool> AskToSave(QWidget*, const QString& text, const QString& title) override
    {
        messages << title + u'|' + text;
        if (saveAnswers.empty()) {
            return std::nullopt;
        }
        const std::optional<bool> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::deque<std::optional<bool>> saveAnswers; // in turn; going back once they run out
    std::deque<std::optional<ColorValue>> answers;
    std::deque<QString> files;   // the paths chosen, in turn
    std::deque<QString> folders; // the folders chosen, in turn
    std::vector<ColorValue> seenColors;
    QStringList messages;
};

} // namespace tintomat
