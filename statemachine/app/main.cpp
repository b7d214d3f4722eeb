#include "app/ApplicationInitializer.h"

#include "Common/ApplicationExit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ApplicationInitializer initializer;
    initializer.start();
    return ApplicationExit::run();
}
