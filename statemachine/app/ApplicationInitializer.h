#ifndef ORV_APP_APPLICATIONINITIALIZER_H
#define ORV_APP_APPLICATIONINITIALIZER_H

#include <QObject>
#include <QString>
#include <QStringList>

class ApplicationDaemonWin32;
class FsmEditor;
class InstallerDialog;
class MainWindow;
class QWidget;
class SmSimulator;

// The start-up of Orvane: sets the version and the settings store, starts the
// termination thread, picks the mode from the first argument, makes sure that
// the modes that build simulation libraries have a usable compiler, and starts
// the mode. main keeps it on its stack around the event loop.
class ApplicationInitializer : public QObject
{
    Q_OBJECT
public:
    enum Mode { MainWindowMode = 0, EditorMode, SimulateMode, TargetMode, MicroDAQMode, InstallMode, OtherMode };

    explicit ApplicationInitializer(QObject *parent = nullptr);
    ~ApplicationInitializer() override;

    // Runs the mode, unless an end was asked for before it was made; call
    // once, before the event loop.
    void start();

    Mode mode() const { return mode_; }
    // The usage of the modes, printed for an argument that names none.
    static QString usage();

private:
    static Mode modeOf(const QStringList &arguments);
    // The window, host or dialog of the mode.
    void createMode(const QStringList &arguments);
    // The document of "-editor": argument 2 made absolute; a missing file is
    // created as an empty machine document.
    void takeEditorDocument(const QStringList &arguments);
    void createEmptyFile(const QString &path);
    void checkCompiler();
    // Without a display nobody can answer the compiler dialog: an
    // unconfigured compiler becomes g++ when there is one.
    void configureCompilerWithoutDisplay();
    void showSplash(int seconds, QWidget *window);
    // The simulation host could not start (it said why): status 1.
    void simulationFailed();
    void quitLater();
    // Ends the program with status after saying why on stderr.
    void fail(const QString &message, int status = 1);

    QString fileName_;
    Mode mode_ = OtherMode;
    bool modeMade_ = false;
    InstallerDialog *installerDialog_ = nullptr;
    MainWindow *mainWindow_ = nullptr;
    FsmEditor *fsmEditor_ = nullptr;
    SmSimulator *simulator_ = nullptr;
    ApplicationDaemonWin32 *daemon_ = nullptr;
};

#endif
