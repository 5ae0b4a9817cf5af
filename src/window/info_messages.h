#pragma once

#include <QString>

namespace tintomat {

struct InfoMessage
{
    QString title;
    QString text; // lines joined by CR LF
};

InfoMessage ForumStyleMessage();
InfoMessage AuthorMessage();
InfoMessage GradientMessage();
InfoMessage ThanksMessage();

} // namespace tintomat
