// The banner's texts after a language switch.
#include "sections/BannerText.h"

#include "design/ClampedLabel.h"
#include "design/Landscape.h"

void retitleBanner(Landscape* banner, const QString& title, const QString& subtitle) {
    if (!banner || !banner->content()) return;
    // The banner lays out its title first and the subtitle, when it has one, under it.
    const QList<ClampedLabel*> labels =
        banner->content()->findChildren<ClampedLabel*>(Qt::FindDirectChildrenOnly);
    if (labels.size() > 0) labels[0]->setText(title);
    if (labels.size() > 1) labels[1]->setText(subtitle);
}
