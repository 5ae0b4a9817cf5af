#include "window/form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tintomat::Form1 window;
    window.show();
    return app.exec();
}
