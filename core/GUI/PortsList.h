#ifndef LXGUI_GUI_PORTSLIST_H
#define LXGUI_GUI_PORTSLIST_H

#include <QList>
#include <QObject>

class Port;

// The ports of one direction in exchange order. Owns its ports; their fields
// follow each other in this order in the list's exchange buffer.
class PortsList : public QObject
{
    Q_OBJECT

public:
    explicit PortsList(QObject *parent);
    ~PortsList() override;

    const QList<Port *> &ports() const { return ports_; }

    // With mustSetUnusedName the port is first renamed to the first name no
    // port of the list has ("port", "port1", ... compared without case).
    void addPort(Port *port, bool mustSetUnusedName = false);
    // Both schedule the deletion of the ports they take out.
    void removePort(Port *port);
    void clear();

    bool moveUp(Port *port);
    bool moveDown(Port *port);

    // The first port with exactly that name; null when none has it.
    Port *findPort(const QString &name) const;

    // The sum of the ports' byte sizes, the length of the exchange buffer.
    int totalByteSize() const;

    // Called by a port of the list whose byte size changed.
    void portSizeChanged() { totalByteSize_ = -1; }

signals:
    void portRemoved(Port *port);
    void portAdded(Port *port);
    void portMovedUp(Port *port);
    void portMovedDown(Port *port);

private:
    QString unusedName() const;
    bool hasNameIgnoringCase(const QString &name) const;

    QList<Port *> ports_;
    mutable int totalByteSize_ = -1;
};

#endif
