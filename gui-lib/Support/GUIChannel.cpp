#include "Support/GUIChannel.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include <cstring>

namespace {

// An independent copy of the bytes. Copied here rather than inside Qt so that
// ThreadSanitizer, which ignores the uninstrumented Qt libraries, sees it.
QByteArray deepCopy(const QByteArray &data)
{
    QByteArray copy(data.size(), Qt::Uninitialized);
    if (!data.isEmpty())
        std::memcpy(copy.data(), data.constData(), size_t(data.size()));
    return copy;
}

} // namespace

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
    // Posted while holding the handover lock, so this thread is done with the
    // bytes (and drops its reference) before the GUI thread may touch them.
    vnLocker locker(&handoverMutex_);
    // A deep copy: the caller may reuse its buffer at once, and the GUI thread
    // gets bytes that no other thread shares.
    emit enqueued(deepCopy(data));
}

QByteArray GUIChannel::read()
{
    vnLocker locker(&outputMutex_);
    // A deep copy, so that later writes by the GUI thread never touch it.
    return deepCopy(outputBuffer_);
}

void GUIChannel::receive(const QByteArray &data)
{
    // Waits until the caller's thread has finished posting this buffer.
    handoverMutex_.lock();
    handoverMutex_.unlock();
    gui_->readInput(data);
    vnLocker locker(&outputMutex_);
    gui_->writeOutput(outputBuffer_);
}
