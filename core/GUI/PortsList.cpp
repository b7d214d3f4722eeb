#include "GUI/PortsList.h"

#include "Ports/Port.h"

#include <limits>

PortsList::PortsList(QObject *parent)
    : QObject(parent)
{
}

PortsList::~PortsList()
{
    // Each port leaves as clear() lets it go, but is deleted at once: a
    // scheduled deletion is searched for by every object destroyed after
    // it, which makes a teardown of many ports quadratic.
    while (!ports_.isEmpty()) {
        Port *port = ports_.takeFirst();
        emit portRemoved(port);
        delete port;
    }
}

void PortsList::addPort(Port *port, bool mustSetUnusedName)
{
    if (mustSetUnusedName)
        port->setName(unusedName());
    port->setParent(this);
    ports_.append(port);
    totalByteSize_ = -1;
    emit portAdded(port);
}

void PortsList::removePort(Port *port)
{
    if (!ports_.removeOne(port))
        return;
    port->deleteLater();
    totalByteSize_ = -1;
    emit portRemoved(port);
}

void PortsList::clear()
{
    const QList<Port *> ports = ports_;
    for (Port *port : ports)
        removePort(port);
    totalByteSize_ = -1;
}

bool PortsList::moveUp(Port *port)
{
    const int index = ports_.indexOf(port);
    if (index <= 0)
        return false;
    ports_.swapItemsAt(index, index - 1);
    emit portMovedUp(port);
    return true;
}

bool PortsList::moveDown(Port *port)
{
    const int index = ports_.indexOf(port);
    if (index < 0 || index == ports_.size() - 1)
        return false;
    ports_.swapItemsAt(index, index + 1);
    emit portMovedDown(port);
    return true;
}

Port *PortsList::findPort(const QString &name) const
{
    for (Port *port : ports_) {
        if (port->name() == name)
            return port;
    }
    return nullptr;
}

int PortsList::totalByteSize() const
{
    if (totalByteSize_ < 0) {
        // Beyond an int the buffer cannot exist: the size stays at the
        // largest int, which no exchange buffer reaches.
        qint64 total = 0;
        for (const Port *port : ports_)
            total += port->byteSize();
        totalByteSize_ = int(qMin<qint64>(total, std::numeric_limits<int>::max()));
    }
    return totalByteSize_;
}

QString PortsList::unusedName() const
{
    QString name = tr("port");
    for (int i = 1; hasNameIgnoringCase(name); ++i)
        name = tr("port%1").arg(i);
    return name;
}

bool PortsList::hasNameIgnoringCase(const QString &name) const
{
    for (const Port *port : ports_) {
        if (port->name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
