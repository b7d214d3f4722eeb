#ifndef DESIGNER_PANELFILE_PORTNAMES_H
#define DESIGNER_PANELFILE_PORTNAMES_H

#include <QHash>
#include <QString>

class Port;
class PortsList;

// A port's name binds elements to the port and names its variable in
// generated code, so within one direction each port needs a name of its
// own: two ports of one name bind every element to the first, and a port
// without a name binds none. A name of blanks only (white space of any
// kind) is refused like none: wherever it is shown it looks like none.
namespace PortNames {

// Checks the names of one direction's ports, port by port in list order.
class Check
{
public:
    explicit Check(bool input) : input_(input) {}

    // The fault of the next port's name, "Input port 3 "temp" at line 9 has
    // the name of input port 1", "Input port 2 at line 5 has no name" or
    // "... has a blank name" with place after the port; empty when the name
    // is the port's own.
    QString next(const Port *port, const QString &place);

private:
    bool input_;
    int count_ = 0;
    // Each name's first port, from 1.
    QHash<QString, int> first_;
};

// Why the port of list may not be renamed to name: "Input port 2 "msg" is
// not renamed: it would have the name of input port 1." or "... it would
// have no name." (or "a blank name"); empty when it may.
QString renameRefusal(const PortsList *list, const Port *port, const QString &name);

} // namespace PortNames

#endif
