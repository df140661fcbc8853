#pragma once

#include "runtime/media/URLRequest.h"

// A sound file of the app.
class Sound {
  public:
    explicit Sound(URLRequest request) : request_(std::move(request)) {}
    // Starts it once, from the beginning, without looping, through the current runtime's output.
    void play();
    const std::string& url() const { return request_.url; }

  private:
    URLRequest request_;
};
