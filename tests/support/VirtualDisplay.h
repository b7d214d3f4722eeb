#ifndef ORV_TESTS_VIRTUALDISPLAY_H
#define ORV_TESTS_VIRTUALDISPLAY_H

#include <QProcess>
#include <QString>

namespace OrvTest {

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
    // The value of DISPLAY for the programs that use it.
    QString name() const { return name_; }

    // Asks the shown window of the program with the process id to close, as a
    // window manager's close button does, and waits until it is hidden.
    // False when no such window was shown or it stayed shown within timeoutMs.
    bool closeWindowOf(qint64 processId, int timeoutMs);

private:
    QProcess server_;
    QString name_;
};

} // namespace OrvTest

#endif
