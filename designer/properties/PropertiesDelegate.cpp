#include "properties/PropertiesDelegate.h"

#include "editors/ColorEditor.h"
#include "editors/EnumEditor.h"
#include "editors/FontEditor.h"
#include "editors/GeometryEditor.h"
#include "editors/ImagePathEditor.h"
#include "editors/NumberEditor.h"
#include "editors/PortEditors.h"
#include "editors/TextEditor.h"
#include "editors/UrlEditor.h"
#include "panelfile/PropertyValue.h"
#include "properties/PropertiesModel.h"
#include "types/Resources.h"

#include "Common/CustomTypes.h"
#include "Elements/Element.h"
#include "GUI/GUI.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>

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
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo))
            return false;
        event->ignore();
        return true;
    }
};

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
    for (QLineEdit *field : fields)
        connect(field, &QLineEdit::textEdited, this, &PropertiesDelegate::typed);
    connect(editor, &QObject::destroyed, this, &PropertiesDelegate::editorGone);
    const auto *model = qobject_cast<const PropertiesModel *>(index.model());
    if (model && model->isPortName(index.row()))
        return editor;
    if (auto *comboBox = qobject_cast<QComboBox *>(editor))
        connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertiesDelegate::updateData);
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (user.isReadable() && user.hasNotifySignal()) {
        connect(editor, user.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("updateData()")));
    }
    return editor;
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

QString PropertiesDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const int type = value.userType();
    if (type == QMetaType::QRect)
        return GeometryEditor::toString(value.toRect());
    if (type == QMetaType::QString)
        return value.toString();
    if (type == QMetaType::QUrl)
        return value.toUrl().toString();
    if (type == QMetaType::QColor)
        return ColorEditor::colorText(value.value<QColor>());
    if (type == QMetaType::QFont)
        return FontEditor::toString(value.value<QFont>());
    if (type == Type::MetaType)
        return Resources::instance()->displayName(value.value<Type>().typeName);
    if (type == Coord2D::MetaType || type == QMetaType::Double)
        return NumberEditor::valueText(value);
    if (type == InputPortRef::MetaType)
        return value.value<InputPortRef>().name();
    if (type == OutputPortRef::MetaType)
        return value.value<OutputPortRef>().name();
    if (type == ImagePath::MetaType)
        return value.value<ImagePath>().path();
    return QStyledItemDelegate::displayText(value, locale);
}
