#ifndef LX_TESTS_DESIGNERPROCESS_H
#define LX_TESTS_DESIGNERPROCESS_H

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace LxTest {

// The real LumetraGUI program run by a test, in the test's environment
// (offscreen, own settings) unless changed; killed if it still runs when the
// object goes.
class DesignerProcess
{
public:
    explicit DesignerProcess(const QString &executable);
    ~DesignerProcess();

    // Change the environment of the starts that follow.
    void setVariable(const QString &name, const QString &value);
    void unsetVariable(const QString &name);

    // In workingFolder when one is given, else in the test's folder.
    void start(const QStringList &arguments, const QString &workingFolder = QString());
    // Processes events while waiting, so that a peer in the test serves.
    // False when the program still runs after timeoutMs.
    bool waitForFinished(int timeoutMs = 60000);

    qint64 processId() const { return process_.processId(); }
    // True when the program ended by itself, without a crash.
    bool exitedNormally() const;
    // -1000 when the program did not end by itself.
    int exitCode() const;
    // Standard error without the sanitizer's summary of suppressed leaks and
    // the offscreen platform's notice about windows.
    QString standardError();

private:
    QString executable_;
    QProcessEnvironment environment_;
    QProcess process_;
    QByteArray error_;
};

} // namespace LxTest

#endif
