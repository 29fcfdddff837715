// Store links of the in-house adverts: only https addresses reach the desktop's opener.
#include "ads/ShowAppStoreButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/os/UrlOpener.h"

namespace {

// Each case builds an advert with a button below it, gives the store component one address and
// raises the click. Two outcomes are then compared: how often the installed opener was called, and
// whether the refusal was logged. They have to be opposite, so an address is either opened exactly
// once or refused with a message that quotes it.
struct LinkCase {
    const char* url;
    bool opened;
};

class StoreLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreLink, OnlyHttpsLinksAreOpened) {
    std::vector<std::string> opened;
    // Recording the address in place of opening it keeps a real browser out of the test; this has
    // to be installed before the click is raised.
    UrlOpener::Install([&](const std::string& url, std::string&) {
        opened.push_back(url);
        return true;
    });
    ScopedLogCapture log;
    GameObject& advert = GameObject::Create("Advert");
    Button& button = GameObject::Create("AdvertButton", &advert.transform()).AddComponent<Button>();
    ShowAppStoreButton& store = advert.AddComponent<ShowAppStoreButton>();
    store.openURL = GetParam().url;
    button.onClick.Raise();
    EXPECT_EQ(opened.size(), GetParam().opened ? 1u : 0u);
    EXPECT_EQ(
        log->Contains(std::string("Store link refused (not an https address): ") + GetParam().url),
        !GetParam().opened);
}

// The scheme is matched without regard to case, while a single blank in an otherwise good https
// address is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Links, StoreLink,
    ::testing::Values(LinkCase{"https://play.google.com/store/apps/details?id=x", true},
                      LinkCase{"HTTPS://example.com/app", true},
                      LinkCase{"http://example.com/app", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"https://example.com/a b", false}, LinkCase{"", false},
                      LinkCase{"--help", false}));

}  // namespace
