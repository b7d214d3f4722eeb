/*
 * Puts a pair of functions in place of the program's settings store, passing reads and writes on
 * to QSettings while noting each write.
 */
#include "RecordingStore.h"

#include "Common/ProgramSettings.h"

#include <QPointer>
#include <QSettings>
#include <QWidget>

namespace LxTest {

namespace {

// The store is two plain functions: what they record lives here.
struct Recorded
{
    // Turns null when the window is destroyed; later writes then count as made with the window
    // hidden.
    QPointer<QWidget> window;
    QStringList writes;
};

Recorded &recorded()
{
    static Recorded state;
    return state;
}

QVariant storedValue(const QString &key, const QVariant &defaultValue)
{
    return QSettings().value(key, defaultValue);
}

bool recordedWrite(const QVariantMap &values)
{
    // Visibility is taken before the values are stored, and the keys come out sorted because the
    // map is ordered.
    const QWidget *window = recorded().window;
    const bool shown = window && window->isVisible();
    recorded().writes << values.keys().join(' ') + (shown ? " (window shown)" : " (window hidden)");
    QSettings settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    return true;
}

} // namespace

RecordingStore::RecordingStore()
{
    // The record is shared by the whole process, so a new store starts it afresh and two must not
    // live at once.
    recorded() = Recorded();
    ProgramSettings::setStore(storedValue, recordedWrite);
}

RecordingStore::~RecordingStore()
{
    ProgramSettings::setStore(nullptr, nullptr);
}

void RecordingStore::setWindow(QWidget *window)
{
    recorded().window = window;
}

QStringList RecordingStore::writes() const
{
    return recorded().writes;
}

} // namespace LxTest
