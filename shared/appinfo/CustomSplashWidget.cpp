/*
 * Fills the labels of a designer form. Each setter changes one label, and setContents calls them
 * all, taking the version from the application and the build data from Version.h. The application
 * version is read once, so it must be set before setContents runs.
 */
#include "appinfo/CustomSplashWidget.h"

#include "appinfo/Version.h"

#include "ui_CustomSplashWidget.h"

#include <QCoreApplication>
#include <QLocale>

CustomSplashWidget::CustomSplashWidget(QWidget *parent) : QWidget(parent), ui_(new Ui_CustomSplashWidget)
{
    ui_->setupUi(this);
    ui_->version->hide();
    ui_->build->hide();
}

CustomSplashWidget::~CustomSplashWidget()
{
    delete ui_;
}

void CustomSplashWidget::setVersion(const QString &version)
{
    ui_->version->show();
    ui_->version->setText(tr("Version %1").arg(version));
}

void CustomSplashWidget::setBuildInfo(const QString &text)
{
    ui_->build->show();
    ui_->build->setText(text);
}

void CustomSplashWidget::setProductLogo(const QPixmap &logo)
{
    ui_->productLogo->setPixmap(logo);
}

void CustomSplashWidget::setCompanyLogo(const QPixmap &logo)
{
    ui_->companyLogo->setPixmap(logo);
}

void CustomSplashWidget::setContents(const QPixmap &productLogo, const QPixmap &companyLogo)
{
    setFixedSize(450, 300);
    setVersion(QCoreApplication::applicationVersion());
    // The build number fills %1 and the date %2, although the date comes first in the text; a
    // translation may reorder them freely.
    setBuildInfo(tr("Release Date: %2 (Build No: %1)")
                     .arg(buildNumberString(), QLocale().toString(releaseDate(), QLocale::ShortFormat)));
    setProductLogo(productLogo);
    setCompanyLogo(companyLogo);
}
