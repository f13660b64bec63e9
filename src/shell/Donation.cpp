/*
 * Looks up a web address by localization id at start and opens it on request.
 */
#include "shell/Donation.h"

#include "platform/device/UrlOpener.h"
#include "platform/scene/ComponentType.h"
#include "services/LocalizationManager.h"

namespace tarnwick {

void Donation::DescribeType(engine::ComponentType& type) {
    type.Field("urlLocalizationId", &Donation::urlLocalizationId,
               "the localization id whose text is the donation page's address")
        .Method("CallForDonation", &Donation::CallForDonation, "opens the donation page");
}

void Donation::Start() {
    // Read once: a later language change does not update `url`. Without a manager it keeps its
    // value, and while that is unset or empty CallForDonation does nothing.
    if (LocalizationManager* localization = LocalizationManager::instance()) {
        url = localization->GetPlainText(urlLocalizationId);
    }
}

void Donation::CallForDonation() {
    if (!url || url->empty()) {
        return;
    }
    engine::UrlOpener::Open(*url);
}

}  // namespace tarnwick
