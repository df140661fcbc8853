#pragma once

#include "runtime/share/ShareSheet.h"
#include "runtime/share/UrlOpener.h"

// The desktop's compose sheet: the service's own web share page in the browser, filled with the message
// and the link. A web page cannot take the picture, so it is left out.
class WebShareSheet : public ShareSheet {
  public:
    // `opener` must outlive the sheet.
    explicit WebShareSheet(UrlOpener& opener) : opener_(opener) {}

    bool canPost(const std::string& service) const override;
    void open(const ShareRequest& request) override;

  private:
    UrlOpener& opener_;
};
