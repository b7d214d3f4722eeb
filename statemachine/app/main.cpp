#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Start-up of the state-machine editor. The program's modes arrive one by one;
// until a mode exists the program says so and fails.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() > 1 ? args.at(1) : QStringLiteral("(no argument)");
    std::fprintf(stderr, "Orvane: the mode %s is not available yet.\n", qPrintable(mode));
    return 1;
}
