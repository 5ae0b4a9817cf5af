#pragma once

#include "colorcode/color_value.h"
#include "workshopmodel/workshop_draft.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QSpinBox;

namespace tintomat {

class WorkshopModel;

// The workshop's mixing, ending, savings and budget: each control drawn from the model, each
// change sent to it.
class GradientOptions : public QObject
{
    Q_OBJECT
public:
    GradientOptions(WorkshopModel& model, QObject* parent);

    void AddTo(QFormLayout& form);
    void Show(const WorkshopDraft& draft, CodeStyle style);

signals:
    void acted();

private:
    WorkshopModel& model_;
    QComboBox* space_;
    QCheckBox* reachEnd_;
    QCheckBox* noClosing_;
    QCheckBox* bareBlanks_;
    QSpinBox* letters_;
    QCheckBox* budget_;
    QSpinBox* budgetBytes_;
};

} // namespace tintomat
