#include "host/Services.h"

#include "runtime/share/ShareExtension.h"
#include "runtime/storage/SharedObject.h"

Services::Services(const HostOptions& options) {
    if (!options.data.empty()) SharedObject::setFolder(options.data);
    ShareExtension::setSheet(&sheet_);
}

Services::~Services() { ShareExtension::setSheet(nullptr); }
