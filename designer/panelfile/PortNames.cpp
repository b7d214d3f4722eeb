#include "panelfile/PortNames.h"

#include "GUI/PortsList.h"
#include "Ports/Port.h"

namespace PortNames {

namespace {

QString direction(bool input)
{
    return input ? QStringLiteral("input") : QStringLiteral("output");
}

// "Input port 2", and its name in quotes when it has one.
QString label(bool input, int position, const QString &name)
{
    QString text =
        QStringLiteral("%1 port %2").arg(input ? QStringLiteral("Input") : QStringLiteral("Output")).arg(position);
    if (!name.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(name);
    return text;
}

// Empty, or made of white space only.
bool isBlank(const QString &name)
{
    return name.trimmed().isEmpty();
}

// "no name", "a blank name" or "the name of input port 1", for a name
// that another port (namesake, from 1; 0 for none) has.
QString fault(bool input, const QString &name, int namesake)
{
    if (name.isEmpty())
        return QStringLiteral("no name");
    if (isBlank(name))
        return QStringLiteral("a blank name");
    if (namesake > 0)
        return QStringLiteral("the name of %1 port %2").arg(direction(input)).arg(namesake);
    return QString();
}

} // namespace

QString Check::next(const Port *port, const QString &place)
{
    const int position = ++count_;
    const QString name = port->name();
    const int namesake = first_.value(name, 0);
    if (namesake == 0 && !isBlank(name))
        first_.insert(name, position);
    const QString why = fault(input_, name, namesake);
    return why.isEmpty() ? QString() : label(input_, position, name) + place + QStringLiteral(" has ") + why;
}

QString renameRefusal(const PortsList *list, const Port *port, const QString &name)
{
    const QList<Port *> &ports = list->ports();
    int namesake = 0;
    for (int i = 0; i < ports.size() && namesake == 0; ++i) {
        if (ports.at(i) != port && ports.at(i)->name() == name)
            namesake = i + 1;
    }
    const QString why = fault(port->isInput(), name, namesake);
    if (why.isEmpty())
        return QString();
    return label(port->isInput(), ports.indexOf(const_cast<Port *>(port)) + 1, port->name()) +
           QStringLiteral(" is not renamed: it would have ") + why + QLatin1Char('.');
}

} // namespace PortNames
