/*
 * Builds three rows, each pairing a number box with a slider from 0 to 255, and a color sample
 * below them. Data flows one way: a moved slider writes its value into its box, while nothing here
 * carries a typed number back.
 */
#include "rgb_group.h"

#include "textbox/text_box.h"
#include "twips_layout.h"
#include "widgets/offscreen_accessible.h"
#include "widgets/swatch.h"

#include <QSlider>

namespace tintomat {

RgbGroup::RgbGroup(QWidget* form) : QGroupBox(form)
{
    MakeGroup(this, "Frame6", QStringLiteral("Trouver une couleur par valeurs RGB"),
              {6240, 240, 4455, 2295});
    // Out of sight, but tab stops: they say what they are, and that they are not shown.
    const QString channels[] = {QStringLiteral("rouge"), QStringLiteral("vert"),
                                QStringLiteral("bleu")};
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        // Rows lie 480 apart, so the tops are 240, 720 and 1200, above the sample at 1680.
        const int top = 240 + 480 * static_cast<int>(i);
        numbers_[i] = MakeControl<TextBox>(this, "Text6", {120, top, 495, 405});
        // Replaces the name shared by the row's boxes with one of its own, such as "Text6_0".
        numbers_[i]->setObjectName(QStringLiteral("Text6_%1").arg(i));
        numbers_[i]->setFont(FontOf(12));
        numbers_[i]->SetText(QStringLiteral("5"));
        sliders_[i] = MakeControl<QSlider>(this, "Slider1", {720, top, 3615, 495});
        sliders_[i]->setObjectName(QStringLiteral("Slider1_%1").arg(i));
        sliders_[i]->setOrientation(Qt::Horizontal);
        sliders_[i]->setRange(0, 255);
        sliders_[i]->setFocusPolicy(Qt::StrongFocus);
        numbers_[i]->setAccessibleName(QStringLiteral("Valeur RGB du %1").arg(channels[i]));
        sliders_[i]->setAccessibleName(QStringLiteral("Curseur RGB du %1").arg(channels[i]));
        MarkOffScreen(numbers_[i]);
        MarkOffScreen(sliders_[i]);
        // The box is the receiver, so the connection ends with it and the captured pointer is not
        // used afterwards.
        connect(sliders_[i], &QSlider::valueChanged, numbers_[i],
                [box = numbers_[i]](int value) { box->SetText(QString::number(value)); });
    }
    sample_ = MakeControl<Swatch>(this, "Picture4", {120, 1680, 4215, 495});
    // Starts in the form's own background color.
    sample_->SetBackColor(FromQColor(form->palette().color(QPalette::Window)));
    sample_->setAccessibleName(QStringLiteral("Couleur trouvée par valeurs RGB"));
    MarkOffScreen(sample_);
}

} // namespace tintomat
