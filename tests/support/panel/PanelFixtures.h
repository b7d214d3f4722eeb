#ifndef LX_TESTS_PANELFIXTURES_H
#define LX_TESTS_PANELFIXTURES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class GUI;
class Port;
class PortsList;
class QWidget;

namespace LxTest {

// Registers the seven port classes and TestElement, and the pointer
// metatypes that signal spies need.
void registerTypes();

// A port of a registered type with that name appended to the list, keeping the
// name; a string port gets the given length.
Port *addPort(PortsList *list, const QString &type, const QString &name, int length = -1);

// Deletes what deleteLater scheduled.
void flushDeletions();

// Whether the widget shows more than one colour: something was drawn on its
// background.
bool showsAPicture(QWidget *widget);

} // namespace LxTest

#endif
