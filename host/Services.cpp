/*
 * Lends ShareExtension this object's share sheet until destruction withdraws it.
 */
#include "host/Services.h"

#include "runtime/share/ShareExtension.h"

Services::Services() {
    ShareExtension::setSheet(&sheet_);
}

Services::~Services() {
    ShareExtension::setSheet(nullptr);
}
