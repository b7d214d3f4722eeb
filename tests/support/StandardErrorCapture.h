#ifndef ORV_TESTS_STANDARDERRORCAPTURE_H
#define ORV_TESTS_STANDARDERRORCAPTURE_H

#include <QByteArray>
#include <QTemporaryFile>

namespace OrvTest {

// Sends this process's stderr into a file while it lives, so that a test can
// read what code under test wrote there so far (before a box, say).
class StandardErrorCapture
{
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    // False when stderr could not be redirected.
    bool isValid() const { return saved_ >= 0; }
    // Everything written to stderr since the capture began.
    QByteArray text();

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace OrvTest

#endif
