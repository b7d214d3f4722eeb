#ifndef LX_TESTS_RECORDINGSTORE_H
#define LX_TESTS_RECORDINGSTORE_H

#include <QStringList>

class QWidget;

namespace LxTest {

// While it lives, the program's settings are kept by QSettings through a
// store that records each write, as LumetraGUI hands its own: its keys, and
// whether the window was shown then (a write may wait for another run's
// lock, and no window may stand frozen meanwhile).
class RecordingStore
{
public:
    RecordingStore();
    ~RecordingStore();
    RecordingStore(const RecordingStore &) = delete;
    RecordingStore &operator=(const RecordingStore &) = delete;

    // The window whose state the writes from now on record.
    void setWindow(QWidget *window);
    // Each write: its keys, then "(window shown)" or "(window hidden)"
    // ("Editor/geometry Editor/maximized (window hidden)").
    QStringList writes() const;
};

} // namespace LxTest

#endif
