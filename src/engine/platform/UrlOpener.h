#pragma once
// Opening a web link in the user's browser. Only plain https links are opened; the opener is replaceable
// so tests and headless runs record links instead of starting a browser.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the link was handed on.
    virtual bool Open(const std::string& url) = 0;
};

// "https://", then a host (letters, digits, '-' and '.', with an optional ":port"), then optionally a
// path, query or fragment after '/', '?' or '#'. Printable ASCII only: no spaces, control characters or
// raw UTF-8 (links are percent-encoded), so the text cannot smuggle a second argument or a line. Refused:
// no host ("https:///etc/passwd"), user information ("https://user:pass@host/"), anything else in the
// host ("https://a\\b", "https://[::1]/").
bool IsOpenableUrl(std::string_view url);

// The opener stays owned by the caller; null restores the spawning one.
void SetUrlOpener(UrlOpener* opener);
UrlOpener& CurrentUrlOpener();

// Refuses (with a warning in the log) what IsOpenableUrl refuses, otherwise asks the current opener.
bool OpenUrl(const std::string& url);

} // namespace engine
