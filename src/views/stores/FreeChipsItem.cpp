/*
 * Fixes the offer's texts and enables the button by chip count.
 */
#include "views/stores/FreeChipsItem.h"

#include "display/Button.h"

FreeChipsItem::FreeChipsItem(double chips) : FreeChipsLogoItem(TEXT, LABEL, {}) {
    actionBtn->setEnabled(chips <= MAX_CHIPS);
}
