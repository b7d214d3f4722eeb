#ifndef ORV_APP_APPLICATIONINITIALIZER_H
#define ORV_APP_APPLICATIONINITIALIZER_H

#include <QObject>
#include <QString>

class ApplicationDaemonWin32;
class InstallerDialog;
class SmSimulator;

// The start-up of Orvane: sets the version and the settings store, starts the
// termination thread, picks the mode from the first argument, makes sure the
// simulation builds have a usable compiler, and starts the mode. main keeps
// it on its stack around the event loop.
class ApplicationInitializer : public QObject
{
    Q_OBJECT
public:
    enum Mode { MainWindowMode = 0, EditorMode, SimulateMode, TargetMode, MicroDAQMode, InstallMode, OtherMode };

    explicit ApplicationInitializer(QObject *parent = nullptr);
    ~ApplicationInitializer() override;

    // Runs the mode; call once, before the event loop.
    void start();

    Mode mode() const { return mode_; }

private:
    void checkCompiler();
    void quitLater();
    // Ends the program with status 1 after saying why on stderr.
    void fail(const QString &message);

    Mode mode_ = OtherMode;
    InstallerDialog *installerDialog_ = nullptr;
    SmSimulator *simulator_ = nullptr;
    ApplicationDaemonWin32 *daemon_ = nullptr;
};

#endif
