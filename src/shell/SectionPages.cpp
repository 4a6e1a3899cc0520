// The pages the section host shows from folders above it.
#include "shell/SectionPages.h"

#include "inbox/InboxView.h"
#include "sections/Sections.h"

void installSectionPages() {
    Sections::setInboxPage([](Model* model, Sections* host) -> QWidget* {
        auto* inbox = new InboxView(model, host);
        QObject::connect(host, &Sections::metricsChanged, inbox, &InboxView::setMetrics);
        return inbox;
    });
}
