#pragma once

#include "workshopmodel/workshop_draft.h"

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace tintomat {

class Swatch;

// The workshop's stops one a row: the chosen one marked, its color's swatch, its place (or
// "répartie"), a button to move it up and one to remove it. It draws the stops it is given and
// tells what is asked of them.
class StopRows : public QWidget
{
    Q_OBJECT
public:
    explicit StopRows(QWidget* parent = nullptr);

    void Show(const std::vector<WorkshopStop>& stops, int chosen);

signals:
    void chosen(int stop);
    void colorAsked(int stop);
    void placeTyped(int stop, int place);
    void upAsked(int stop);
    void removeAsked(int stop);

private:
    struct Row
    {
        QWidget* row;
        QLabel* marker;
        Swatch* swatch;
        QSpinBox* place;
    };
    void AddRow();
    int IndexOf(const QWidget* row) const;

    QVBoxLayout* layout_;
    std::vector<Row> rows_;
};

} // namespace tintomat
