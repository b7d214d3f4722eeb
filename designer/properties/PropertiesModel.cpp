/*
 * Shows one object's properties as table rows and turns each accepted edit into an undo command.
 * Cells hold no copies: data() reads the object afresh, so a refresh is just a dataChanged signal
 * that makes the views ask again. An edit passes through limitedValue and refusal() in setData(),
 * then a command is pushed on the stack, and the note tells what else the edit changed. The list
 * of properties is taken once in the constructor, and its order fixes the row numbers that the
 * methods share.
 */
#include "properties/PropertiesModel.h"

#include "commands/PropertyCommand.h"
#include "commands/PropertySnapshot.h"
#include "panelfile/DoubleText.h"
#include "panelfile/PortNames.h"
#include "panelfile/PropertyValue.h"
#include "properties/LimitedValue.h"
#include "types/PortBindings.h"

#include "Common/TypedObject.h"
#include "GUI/PortsList.h"
#include "Ports/Port.h"

#include <QColor>
#include <QFont>
#include <QUndoStack>
#include <QtNumeric>

namespace {

const int NameColumn = 0;
const int ValueColumn = 1;

// Marks cells whose value has no effect: a colour that is not set, or a port binding that carries
// nothing.
QFont italicFont()
{
    QFont font;
    font.setItalic(true);
    return font;
}

// A colour that the panel leaves unset (a text without a background): the
// element paints none, and the table shows no swatch for it.
bool isUnsetColor(const QMetaProperty &property, const QVariant &value)
{
    return property.userType() == QMetaType::QColor && !value.value<QColor>().isValid();
}

} // namespace

PropertiesModel::PropertiesModel(GUI *gui, TypedObject *object, QUndoStack *undoStack, QObject *parent)
    : QAbstractTableModel(parent), gui_(gui), object_(object), undoStack_(undoStack),
      properties_(object->propertiesList())
{
    // The notify signals are known only at run time, so the slot is looked up as a QMetaMethod
    // too. The text must match the slot's signature exactly, or the lookup finds nothing and the
    // connections fail.
    const QMetaMethod update = metaObject()->method(metaObject()->indexOfSlot("updateData()"));
    for (const QMetaProperty &property : properties_) {
        if (property.isReadable() && property.hasNotifySignal())
            connect(object, property.notifySignal(), this, update);
    }
    // Most properties have no change signal: every command, its undo and its
    // redo may have changed any of them.
    connect(undoStack_, &QUndoStack::indexChanged, this, &PropertiesModel::updateData);
}

int PropertiesModel::rowCount(const QModelIndex &) const
{
    return properties_.size();
}

int PropertiesModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant PropertiesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= properties_.size())
        return QVariant();
    const QMetaProperty property = properties_.at(index.row());
    if (index.column() == NameColumn)
        return role == Qt::DisplayRole ? QString::fromLatin1(property.name()) : QVariant();
    if (index.column() != ValueColumn)
        return QVariant();
    // Read at each call, so what a command or the object itself has changed shows without any
    // bookkeeping here.
    const QVariant value = property.read(object_);
    switch (role) {
    case Qt::DisplayRole:
        if (propertyValueKind(property) == PropertyValueKind::Enum)
            return enumKey(property, value);
        return isUnsetColor(property, value) ? tr("not set") : value;
    case Qt::EditRole:
        return value;
    case Qt::DecorationRole:
        // The views paint a colour given for this role as a swatch beside the text.
        return property.userType() == QMetaType::QColor && value.value<QColor>().isValid() ? value : QVariant();
    case Qt::FontRole:
        return isUnsetColor(property, value) || PortBindings::carriesNothing(object_, property) ? italicFont()
                                                                                                : QVariant();
    case Qt::ToolTipRole:
        return PortBindings::carriesNothing(object_, property) ? PortBindings::carriesNothingText() : QVariant();
    default:
        return QVariant();
    }
}

bool PropertiesModel::isPortName(int row) const
{
    // Both tests are needed, as other objects may also have a property called "name".
    return qobject_cast<Port *>(object_) && qstrcmp(property(row).name(), "name") == 0;
}

QString PropertiesModel::refusal(int row, const QVariant &value) const
{
    // A row out of range gives an invalid property here, not an out-of-bounds access.
    const QMetaProperty property = properties_.value(row);
    QString note;
    // The limited value is judged, not the given one: a number that a limit can bring into range
    // is no reason to refuse.
    const QVariant accepted = limitedValue(object_, property, value, &note);
    if (!accepted.isValid())
        return untakenText(property, value);
    // Generated panel code cannot spell them.
    if (propertyValueKind(property) == PropertyValueKind::Double && !qIsFinite(accepted.toDouble())) {
        return tr("\"%1\" takes a finite number: %2 is not taken.")
            .arg(QString::fromLatin1(property.name()), doubleText(accepted.toDouble()));
    }
    if (!isPortName(row))
        return QString();
    // The cast holds because isPortName has just confirmed that the object is a Port.
    const auto *port = static_cast<const Port *>(object_);
    const auto *list = qobject_cast<const PortsList *>(port->parent());
    // A port outside a list has no others to clash with, and its own present name is no clash
    // either.
    if (!list || value.toString() == port->name())
        return QString();
    return PortNames::renameRefusal(list, port, value.toString());
}

bool PropertiesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != ValueColumn || role != Qt::EditRole ||
        index.row() >= properties_.size())
        return false;
    const QMetaProperty property = properties_.at(index.row());
    QString note;
    // The same limiting runs again inside refusal(), which returns only the reason; the accepted
    // value and its note are needed here.
    const QVariant accepted = limitedValue(object_, property, value, &note);
    const QString reason = refusal(index.row(), value);
    if (!reason.isEmpty()) {
        emit refused(reason);
        return false;
    }
    QStringList notes;
    if (!note.isEmpty())
        notes << note;
    // Taken before the push, because push() runs the command at once. The second snapshot below
    // then sees the object after the edit, and the difference names the values that moved along.
    const PropertySnapshot before(object_);
    // Without a command nothing is pushed, yet the code below still sends the note and refreshes
    // the cell.
    if (QUndoCommand *command = PropertyCommand::create(gui_, object_, property.name(), accepted, &notes))
        undoStack_->push(command);
    const QString moved = movedValuesNote(property, accepted, before, PropertySnapshot(object_));
    if (!moved.isEmpty())
        notes << moved;
    emit limitNote(notes.join(QLatin1Char(' ')));
    // An open editor shows the value taken, also when a limit kept the
    // value as it was.
    emit dataChanged(index, index);
    return true;
}

QVariant PropertiesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == NameColumn ? tr("Properties") : tr("Values");
}

Qt::ItemFlags PropertiesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() == NameColumn || index.row() >= properties_.size())
        return Qt::ItemIsEnabled;
    const QMetaProperty property = properties_.at(index.row());
    // A property that the object declares not designable gets no flags and so appears disabled;
    // one that is merely read-only stays enabled but opens no editor.
    if (!object_->isPropertyDesignable(property))
        return Qt::NoItemFlags;
    if (!property.isWritable())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void PropertiesModel::updateData()
{
    // Covers every row, as one command may change several properties and the signal does not say
    // which.
    emit dataChanged(index(0, 0), index(rowCount() - 1, ValueColumn));
}
