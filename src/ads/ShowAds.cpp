/*
 * Passes enabling and disabling on to the AdsCaller singleton, keeping no state itself.
 */
#include "ads/ShowAds.h"

#include "ads/AdsCaller.h"
#include "platform/reflect.h"

void ShowAds::OnEnabled() { AdsCaller::Instance().ShowRectBanner(); }
void ShowAds::OnDisabled() { AdsCaller::Instance().HideRectBanner(); }

REFLECT_TYPE(ShowAds) {}
