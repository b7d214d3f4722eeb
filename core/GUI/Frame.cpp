/*
 * Shows a panel's window and keeps the order of its elements. GUI::open() leads to show(), which
 * places the window at the stored position, and GUI::close() to hideAndSavePosition(), which
 * writes that position under the same key. A move changes the list elements_ and the stacking of
 * the widgets together, since one mirrors the other. The frame also filters the events of its own
 * QFrame, so that closing the window starts the panel's closing.
 */
#include "GUI/Frame.h"

#include "Common/ProgramSettings.h"
#include "Elements/Element.h"
#include "GUI/GUI.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

static const char typeName[] = "frame";

Frame::Frame(GUI *gui)
    : TypedObject(QString(), gui), qFrame_(new QFrame)
{
    qFrame_->setFrameStyle(QFrame::NoFrame);
    qFrame_->setContentsMargins(0, 0, 0, 0);
    qFrame_->installEventFilter(this);
}

Frame::~Frame()
{
    // The elements go before qFrame_, which would otherwise delete their widgets first as its
    // children. The member list is already empty while they are destroyed.
    const QList<Element *> elements = elements_;
    elements_.clear();
    for (Element *element : elements)
        delete element;
    delete qFrame_;
}

QString Frame::type() const
{
    return QLatin1String(typeName);
}

Coord2D Frame::size() const
{
    return qFrame_->size();
}

void Frame::setSize(const Coord2D &size)
{
    qFrame_->setMinimumSize(size);
    qFrame_->setMaximumSize(size);
    emit sizeChanged(size);
}

void Frame::setFullScreen(bool value)
{
    if (value == fullScreen_)
        return;
    fullScreen_ = value;
    emit fullScreenChanged(value);
}

void Frame::addElement(Element *element)
{
    element->setParent(this);
    elements_.append(element);
    QWidget *widget = element->widget();
    widget->setParent(qFrame_);
    // QWidget::setParent() hides the widget. If the window is already up, nothing else would show
    // it again.
    if (qFrame_->isVisible())
        widget->show();
    emit elementAdded(element);
}

void Frame::removeElement(Element *element)
{
    if (!elements_.removeOne(element))
        return;
    element->deleteLater();
    emit elementRemoved(element);
}

bool Frame::moveUp(Element *element)
{
    const int index = elements_.indexOf(element);
    if (index <= 0)
        return false;
    Element *other = elements_.at(index - 1);
    // With elements A, B, C, moving B up puts its widget under A's and makes the list B, A, C.
    element->widget()->stackUnder(other->widget());
    elements_.swapItemsAt(index, index - 1);
    emit elementMovedUp(element, other);
    return true;
}

bool Frame::moveDown(Element *element)
{
    const int index = elements_.indexOf(element);
    if (index < 0 || index == elements_.size() - 1)
        return false;
    Element *other = elements_.at(index + 1);
    other->widget()->stackUnder(element->widget());
    elements_.swapItemsAt(index, index + 1);
    emit elementMovedDown(element, other);
    return true;
}

GUI *Frame::gui() const
{
    return qobject_cast<GUI *>(parent());
}

void Frame::show()
{
    qFrame_->setWindowTitle(name());
    const QVariant stored = ProgramSettings::value(positionKey());
    if (stored.isValid()) {
        const QPoint position = stored.toPoint();
        QScreen *primary = QGuiApplication::primaryScreen();
        // A position outside the screens, say on a monitor since unplugged, would leave the window
        // out of reach.
        if (!primary || primary->virtualGeometry().contains(position)) {
            qFrame_->move(position);
        } else {
            // On a free area of 1920 by 1080 at the origin the centre is (959, 539), so a 400 by
            // 300 window goes to (759, 389).
            const QPoint centre = primary->availableGeometry().center();
            qFrame_->move(centre.x() - qFrame_->width() / 2, centre.y() - qFrame_->height() / 2);
        }
    }
    if (fullScreen_)
        qFrame_->showFullScreen();
    else
        qFrame_->show();
}

void Frame::hideAndSavePosition()
{
    // The write may wait for another run's lock: the panel goes first, so
    // that it never stands frozen meanwhile.
    const QPoint position = qFrame_->pos();
    qFrame_->hide();
    ProgramSettings::setValue(positionKey(), position);
}

QString Frame::positionKey() const
{
    // An empty name gives the top-level key "position".
    return name().isEmpty() ? QStringLiteral("position") : name() + QStringLiteral("/position");
}

bool Frame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != qFrame_ || event->type() != QEvent::Close)
        return false;
    // Has to come before the hide below: it turns off Qt's quit on the last closed window.
    if (GUI *panel = gui())
        panel->startClosing();
    qFrame_->hide();
    event->ignore();
    return true;
}
