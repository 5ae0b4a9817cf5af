/*
 * Builds a group of three buttons from a local table, each opening its own information message
 * through the shared dialogs.
 */
#include "info_group.h"

#include "info_messages.h"
#include "twips_layout.h"
#include "widgets/modal_dialogs.h"

#include <QPushButton>

namespace tintomat {

InfoGroup::InfoGroup(ModalDialogs& dialogs, QWidget* form) : QGroupBox(form)
{
    // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
    MakeGroup(this, "Frame5", QStringLiteral("Aide && créateur"), {120, 7560, 5415, 735});
    const struct
    {
        const char* name;
        QString caption;
        int left;
        InfoMessage (*message)();
    } buttons[] = {
        {"Command14", QStringLiteral("Créateur"), 120, &AuthorMessage},
        {"Command12", QStringLiteral("Dégradé"), 1920, &GradientMessage},
        {"Command15", QStringLiteral("Remerciements"), 3720, &ThanksMessage},
    };
    for (const auto& button : buttons) {
        auto* push = MakeButton(this, button.name, button.caption, {button.left, 240, 1575, 375});
        // The function pointer is copied because the table ends with the constructor, while the
        // dialogs are held by reference and must outlive the clicks.
        connect(push, &QPushButton::clicked, this, [this, &dialogs, message = button.message] {
            const InfoMessage shown = message();
            dialogs.ShowMessage(this->window(), shown.text, shown.title);
        });
    }
}

} // namespace tintomat
