#ifndef APPINFO_CUSTOMSPLASHWIDGET_H
#define APPINFO_CUSTOMSPLASHWIDGET_H

#include <QWidget>

class QPixmap;
class Ui_CustomSplashWidget;

// The information shown by the splash and the About boxes: product logo,
// version, release date with build number, the maker's notice and the
// company logo. The version and build lines stay hidden until they are set.
class CustomSplashWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomSplashWidget(QWidget *parent = nullptr);
    ~CustomSplashWidget() override;

    void setVersion(const QString &version);
    void setBuildInfo(const QString &text);
    void setProductLogo(const QPixmap &logo);
    void setCompanyLogo(const QPixmap &logo);

    // Fixes the widget at 450 x 300 and fills every line: the application's
    // version, the release date and build number, both logos.
    void setContents(const QPixmap &productLogo, const QPixmap &companyLogo);

private:
    Ui_CustomSplashWidget *ui_;
};

#endif
