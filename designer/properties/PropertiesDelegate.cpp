#include "properties/PropertiesDelegate.h"

#include "editors/ColorEditor.h"
#include "editors/EnumEditor.h"
#include "editors/FontEditor.h"
#include "editors/GeometryEditor.h"
#include "editors/ImagePathEditor.h"
#include "editors/NumberEditor.h"
#include "editors/PortEditors.h"
#include "editors/Prompts.h"
#include "editors/TextEditor.h"
#include "editors/UrlEditor.h"
#include "panelfile/PropertyValue.h"
#include "properties/PropertiesModel.h"
#include "properties/UndoKeys.h"
#include "properties/ValueText.h"

#include "Common/CustomTypes.h"
#include "Elements/Element.h"
#include "GUI/GUI.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPointer>

#include <limits>

namespace {

// Lets the window's undo and redo keys pass a cell editor's text field,
// which would take them for its own typing.
class WindowUndoKeys : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        if (!UndoKeys::isUndoOrRedo(static_cast<QKeyEvent *>(event)))
            return false;
        event->ignore();
        return true;
    }
};

// The keys that end an editing, committing it.
bool endsEditing(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// The cell of an editor, for the editor's life. While the editor holds what
// the cell cannot take, the keys that end the editing in any part of it and
// a click elsewhere in its window stop with the message (mayEnd): the click
// would end the editing, or show another object in the table. The focus
// leaving any part of the editor ends the editing as it leaves the editor.
class HeldCell : public QObject
{
public:
    HeldCell(const PropertiesDelegate *delegate, QWidget *editor, const QModelIndex &index)
        : QObject(editor), delegate_(delegate), index_(index)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    const QPersistentModelIndex &index() const { return index_; }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = static_cast<QWidget *>(parent());
        auto *widget = qobject_cast<QWidget *>(object);
        if (!delegate_ || !widget)
            return false;
        const bool inside = widget == editor || editor->isAncestorOf(widget);
        const bool elsewhere = !inside && widget->window() == editor->window();
        switch (event->type()) {
        case QEvent::KeyPress:
            return inside && endsEditing(static_cast<QKeyEvent *>(event)) && !delegate_->mayEnd(editor);
        case QEvent::MouseButtonPress:
            return elsewhere && !delegate_->mayEnd(editor);
        // The press said why; the rest of the click goes with it.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return elsewhere && !delegate_->refusal(editor).isEmpty();
        // The field of an editor made of parts holds its focus, while the
        // view watches the editor: the editor hears of the focus leaving.
        case QEvent::FocusOut:
            if (inside && widget != editor) {
                QFocusEvent leaving(QEvent::FocusOut, static_cast<QFocusEvent *>(event)->reason());
                QCoreApplication::sendEvent(editor, &leaving);
            }
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<const PropertiesDelegate> delegate_;
    QPersistentModelIndex index_;
};

const HeldCell *heldCellOf(const QWidget *editor)
{
    for (const QObject *child : editor->children()) {
        if (const auto *cell = dynamic_cast<const HeldCell *>(child))
            return cell;
    }
    return nullptr;
}

} // namespace

PropertiesDelegate::PropertiesDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *PropertiesDelegate::editorFor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const auto *model = qobject_cast<const PropertiesModel *>(index.model());
    const QMetaProperty property = model ? model->property(index.row()) : QMetaProperty();
    switch (propertyValueKind(property)) {
    case PropertyValueKind::Enum:
        return new EnumEditor(property.enumerator(), parent);
    case PropertyValueKind::Int:
    case PropertyValueKind::Double:
    case PropertyValueKind::Coord2D:
        return new NumberEditor(property.userType(), parent);
    default:
        break;
    }

    Element *element = model ? qobject_cast<Element *>(model->object()) : nullptr;
    const QVariant value = index.model() ? index.data(Qt::EditRole) : QVariant();
    const int type = value.userType();
    if (type == QMetaType::QString)
        return new TextEditor(parent);
    if (type == QMetaType::QRect)
        return new GeometryEditor(parent);
    if (type == QMetaType::QFont)
        return new FontEditor(parent);
    if (type == QMetaType::QUrl)
        return new UrlEditor(parent);
    if (type == QMetaType::QColor)
        return new ColorEditor(parent);
    if (type == InputPortRef::MetaType)
        return new InputPortEditor(element, property.name(), parent);
    if (type == OutputPortRef::MetaType)
        return new OutputPortEditor(element, property.name(), parent);
    if (type == ImagePath::MetaType) {
        GUI *gui = element ? element->gui() : nullptr;
        return new ImagePathEditor(gui ? gui->resourcesPath() : QDir(), parent);
    }
    if (type >= QMetaType::User)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QWidget *PropertiesDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = editorFor(parent, option, index);
    if (!editor)
        return nullptr;
    auto *undoKeys = new WindowUndoKeys(editor);
    editor->installEventFilter(undoKeys);
    for (QWidget *part : editor->findChildren<QWidget *>())
        part->installEventFilter(undoKeys);
    QList<QLineEdit *> fields = editor->findChildren<QLineEdit *>();
    if (auto *field = qobject_cast<QLineEdit *>(editor))
        fields << field;
    for (QLineEdit *field : fields) {
        // A text field cuts what it is given beyond 32767 characters.
        field->setMaxLength(std::numeric_limits<int>::max());
        connect(field, &QLineEdit::textEdited, this, &PropertiesDelegate::typed);
    }
    new HeldCell(this, editor, index);
    connect(editor, &QObject::destroyed, this, &PropertiesDelegate::editorGone);
    if (auto *comboBox = qobject_cast<QComboBox *>(editor))
        connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertiesDelegate::updateData);
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (user.isReadable() && user.hasNotifySignal()) {
        connect(editor, user.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("updateData()")));
    }
    return editor;
}

QString PropertiesDelegate::refusal(QWidget *editor) const
{
    const HeldCell *cell = heldCellOf(editor);
    const auto *model = cell ? qobject_cast<const PropertiesModel *>(cell->index().model()) : nullptr;
    const QMetaProperty value = editor->metaObject()->userProperty();
    if (!model || !value.isValid())
        return QString();
    return model->refusal(cell->index().row(), value.read(editor));
}

bool PropertiesDelegate::mayEnd(QWidget *editor) const
{
    const QString reason = refusal(editor);
    if (reason.isEmpty())
        return true;
    Prompts::current()->message(editor->window(), QMessageBox::Warning, tr("Warning"), reason);
    // A click elsewhere may have moved the focus already.
    editor->setFocus();
    return false;
}

bool PropertiesDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The focus leaves for a click, which says why, or for a box or another
    // window: an editor of what its cell cannot take stays as it is.
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::FocusOut && !refusal(editor).isEmpty())
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

void PropertiesDelegate::updateData()
{
    if (auto *editor = qobject_cast<QWidget *>(sender()))
        emit commitData(editor);
}

void PropertiesDelegate::typed()
{
    emit editPending(true);
}

void PropertiesDelegate::editorGone()
{
    emit editPending(false);
}

QString PropertiesDelegate::displayText(const QVariant &value, const QLocale &) const
{
    return valueText(value);
}
