#ifndef ORV_TESTS_VIRTUALDISPLAY_H
#define ORV_TESTS_VIRTUALDISPLAY_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace OrvTest {

// Programs on a test's X display run without a GL integration: they draw
// nothing with OpenGL, and Qt's GLX integration would load the system's GL
// driver (Mesa's llvmpipe without a GPU), which is unloaded before the
// program ends and leaves what it holds as leaks of an unknown module.
const char *const GlIntegrationVariable = "QT_XCB_GL_INTEGRATION";
const char *const NoGlIntegration = "none";

// A virtual X server of a test's own, for a program that the test runs on a
// real display while the test itself stays offscreen. There is no window
// manager: the test plays its part. The server stops with the object.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // False with the reason when the server does not start.
    bool start(QString *error);
    // What a program needs to run on the display: the xcb platform, DISPLAY
    // and no GL integration.
    QProcessEnvironment environment() const;

    // Asks the shown window of the program with the process id to close, as a
    // window manager's close button does, and waits until it is hidden.
    // False when no such window was shown or it stayed shown within timeoutMs.
    // title: the window's, where the program shows others (a splash first).
    bool closeWindowOf(qint64 processId, int timeoutMs, const QString &title = QString());

private:
    QProcess server_;
    QString name_;
};

} // namespace OrvTest

#endif
