#ifndef LXGUI_ELEMENTS_LINKELEMENT_H
#define LXGUI_ELEMENTS_LINKELEMENT_H

#include "Elements/Element.h"

#include <QUrl>

class QLabel;

// A static hyperlink. A click opens http, https and file addresses with the
// desktop's default handler; other schemes are not opened.
class LinkElement : public Element
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QUrl url READ url WRITE setUrl)

public:
    Q_INVOKABLE LinkElement();

    static Type registerType();
    QString type() const override;

    const QString &text() const { return text_; }
    void setText(const QString &text);
    const QUrl &url() const { return url_; }
    void setUrl(const QUrl &url);

    static bool isOpenable(const QUrl &url);

private slots:
    void openLink(const QString &link);

private:
    QLabel *label() const;
    void updateLabel();

    QString text_;
    QUrl url_;
};

#endif
