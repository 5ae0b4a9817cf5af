#pragma once

#include "placeholders/object_tooltips.h"

#include <QDialog>
#include <vector>

class QListWidget;

namespace tintomat {

// "Écrire les niveaux": each level's Tip and Ubertip made from level 1's, those that can be
// written checked, the others told why not; the numbers typed by hand, left for the author,
// listed. The writes chosen are the checked ones.
class LevelWritingDialog : public QDialog
{
    Q_OBJECT
public:
    LevelWritingDialog(const std::string& object, const std::vector<LevelWrite>& writes,
                       QWidget* parent);

    // The writes checked, by their place in the list given.
    std::vector<std::size_t> Chosen() const;
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace tintomat
