#include "Elements/LinkElement.h"

#include <QDesktopServices>
#include <QLabel>

LinkElement::LinkElement()
    : Element(new QLabel)
{
    // The label does not open links itself, so that only the schemes of
    // isOpenable() reach the desktop.
    label()->setOpenExternalLinks(false);
    label()->setTextFormat(Qt::RichText);
    label()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                     | Qt::LinksAccessibleByKeyboard);
    connect(label(), &QLabel::linkActivated, this, &LinkElement::openLink);
}

Type LinkElement::registerType()
{
    return _registerType(Type(QStringLiteral("link"), &staticMetaObject));
}

QString LinkElement::type() const
{
    return QStringLiteral("link");
}

QLabel *LinkElement::label() const
{
    return static_cast<QLabel *>(widget());
}

void LinkElement::setText(const QString &text)
{
    text_ = text;
    updateLabel();
}

void LinkElement::setUrl(const QUrl &url)
{
    url_ = url;
    updateLabel();
}

bool LinkElement::isOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("file"));
}

void LinkElement::openLink(const QString& /*link*/)
{
    // The stored address is opened, not the anchor text the label hands
    // back, so no markup can change what is opened.
    if (isOpenable(url_))
        QDesktopServices::openUrl(url_);
}

void LinkElement::updateLabel()
{
    label()->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(url_.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                              text_.toHtmlEscaped()));
}
