#ifndef LXGUI_SUPPORT_GUICHANNEL_H
#define LXGUI_SUPPORT_GUICHANNEL_H

#include "Support/vnMutex.h"

#include <QByteArray>
#include <QObject>

class GUI;

// The meeting point of a running panel on the GUI thread and the code that
// feeds it from another thread. The caller's thread enqueues input buffers
// without waiting; the GUI thread unpacks each into the input ports and packs
// the output ports into the output buffer; the caller's thread copies the
// latest output buffer whenever it likes.
//
// Built, started and deleted on the GUI thread (deleteLater works from any
// thread). newInputBuffer(), enqueue() and read() may be called from any
// thread. The panel's port lists must not change once the channel is built.
class GUIChannel : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the panel.
    explicit GUIChannel(GUI *gui);
    ~GUIChannel() override;

    // Delivers enqueued buffers from now on and shows the panel.
    void start();

    // A zero-filled buffer of the input total.
    QByteArray newInputBuffer() const;
    // Returns at once; the GUI thread processes the buffers in order.
    void enqueue(const QByteArray &data);
    // The outputs of the latest processed buffer; zeros before the first.
    QByteArray read();

signals:
    void enqueued(QByteArray data);

private slots:
    void receive(const QByteArray &data);

private:
    GUI *gui_;
    // Both totals are taken once, on the GUI thread, so that no other thread
    // ever touches the port lists.
    const int inputSize_;
    const int outputSize_;
    // Qt's event queue already orders each handover, but inside the Qt
    // libraries, where ThreadSanitizer cannot see it; this lock gives the same
    // order in the open, for one uncontended lock per side. Never held
    // together with outputMutex_.
    vnMutex handoverMutex_;
    vnMutex outputMutex_;
    QByteArray outputBuffer_;
};

#endif
