#include "Support/GUIChannel.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
// Qt's event queue orders each handover, but ThreadSanitizer cannot see inside
// the uninstrumented Qt libraries; these annotations show it that order.
#define LXGUI_HANDOVER_RELEASE(address) __tsan_release(address)
#define LXGUI_HANDOVER_ACQUIRE(address) __tsan_acquire(address)
#else
#define LXGUI_HANDOVER_RELEASE(address) static_cast<void>(address)
#define LXGUI_HANDOVER_ACQUIRE(address) static_cast<void>(address)
#endif

GUIChannel::GUIChannel(GUI *gui)
    : QObject(nullptr),
      gui_(gui),
      inputSize_(gui->inputPortsList()->totalByteSize()),
      outputSize_(gui->outputPortsList()->totalByteSize()),
      outputBuffer_(outputSize_, '\0')
{
}

GUIChannel::~GUIChannel()
{
    delete gui_;
}

void GUIChannel::start()
{
    connect(this, &GUIChannel::enqueued, this, &GUIChannel::receive, Qt::QueuedConnection);
    gui_->open();
}

QByteArray GUIChannel::newInputBuffer() const
{
    return QByteArray(inputSize_, '\0');
}

void GUIChannel::enqueue(const QByteArray &data)
{
    // A deep copy: the caller may reuse its buffer at once, and the GUI thread
    // gets bytes that no other thread shares.
    QByteArray copy(data.constData(), data.size());
    LXGUI_HANDOVER_RELEASE(this);
    emit enqueued(copy);
}

QByteArray GUIChannel::read()
{
    vnLocker locker(&outputMutex_);
    // A deep copy, so that later writes by the GUI thread never touch it.
    return QByteArray(outputBuffer_.constData(), outputBuffer_.size());
}

void GUIChannel::receive(QByteArray data)
{
    LXGUI_HANDOVER_ACQUIRE(this);
    gui_->readInput(data);
    vnLocker locker(&outputMutex_);
    gui_->writeOutput(outputBuffer_);
}
