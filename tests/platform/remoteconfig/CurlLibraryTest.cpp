// libcurl stays out of the program until a download needs it: a start-up that fetches nothing
// does not pay for loading it and the libraries it brings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/remoteconfig/local/ConfigDownload.h"
#include "platform/remoteconfig/local/CurlLibrary.h"

namespace {

bool CurlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libcurl") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(CurlLibraryTest, IsLoadedByTheFirstCheckOfAnAddressNotBefore) {
    if (CurlIsMapped()) {
        GTEST_SKIP() << "an earlier test of this process already loaded libcurl";
    }

    EXPECT_EQ(RefusalOf("ftp://example.org/settings.json"),
              "only https:// and file:// addresses are taken");

    EXPECT_TRUE(CurlIsMapped());
    std::string error;
    EXPECT_NE(LoadCurl(error), nullptr) << error;
    EXPECT_EQ(RefusalOf("https://example.org/settings.json"), "");
}

}  // namespace
