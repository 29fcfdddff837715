// In-house adverts: the stored counter advances, and each cycler shows the advert it picks.
#include "ads/InHouseAdvertCycler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "ads/ShowAppStoreButton.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

class InHouseAdvertCyclerTest : public ::testing::Test {
protected:
    // The adverts are created as children before the cycler is added, so it finds them when it
    // starts and one is already chosen when this returns.
    InHouseAdvertCycler& MakeCycler(int advertCount) {
        GameObject& root = GameObject::Create("Adverts");
        for (int i = 0; i < advertCount; ++i) {
            GameObject& advert = GameObject::Create("Advert", &root.transform());
            advert.AddComponent<ShowAppStoreButton>();
            adverts.push_back(&advert);
        }
        return root.AddComponent<InHouseAdvertCycler>();
    }
    // Gives the index of the one active advert, or -1 when none is active. More than one fails the
    // test.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < adverts.size(); ++i) {
            if (adverts[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "more than one advert shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    std::vector<GameObject*> adverts;
};

TEST_F(InHouseAdvertCyclerTest, FirstRunWithThreeAdvertsTakesTurns) {
    MakeCycler(3);
    EXPECT_EQ(Shown(), 0);
    // The run starts on advert 0, and the first advance already brings the counter to 2. From
    // there the advert is the counter modulo 3: counters 2, 3, 4 and 5 give 2, 0, 1 and 2, so
    // advert 1 waits for the third advance.
    const int expected[] = {2, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        InHouseAdvertCycler::UpDateAdDisplay();
        EXPECT_EQ(InHouseAdvertCycler::advertIndex(), static_cast<uint32_t>(i + 2));
        EXPECT_EQ(Shown(), expected[i]) << "advance " << i;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("InHouse_AdvertIndex"), 5);
}

TEST_F(InHouseAdvertCyclerTest, TheCounterContinuesFromTheStoredValue) {
    PlayerPrefs::SetInt("InHouse_AdvertIndex", 40);
    // No cycler exists here: the static advance works from the stored counter alone.
    InHouseAdvertCycler::UpDateAdDisplay();
    EXPECT_EQ(InHouseAdvertCycler::advertIndex(), 41u);
}

TEST_F(InHouseAdvertCyclerTest, TheCounterWrapsAtTheUnsignedLimit) {
    // -2 is the stored form of 0xFFFFFFFE.
    PlayerPrefs::SetInt("InHouse_AdvertIndex", -2);
    // The wrap comes one step before the type's own limit: 0xFFFFFFFE goes to 0 and not to
    // 0xFFFFFFFF. Below, -3 is 0xFFFFFFFD and moves on normally to 0xFFFFFFFE. Storing a new value
    // between the advances works because each one reads the stored counter again.
    InHouseAdvertCycler::UpDateAdDisplay();
    EXPECT_EQ(InHouseAdvertCycler::advertIndex(), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("InHouse_AdvertIndex"), 0);
    PlayerPrefs::SetInt("InHouse_AdvertIndex", -3);
    InHouseAdvertCycler::UpDateAdDisplay();
    EXPECT_EQ(InHouseAdvertCycler::advertIndex(), std::numeric_limits<uint32_t>::max() - 1);
}

TEST_F(InHouseAdvertCyclerTest, ACyclerWithoutAdvertsDoesNothing) {
    InHouseAdvertCycler& cycler = MakeCycler(0);
    InHouseAdvertCycler::UpDateAdDisplay();
    EXPECT_TRUE(cycler.adverts().empty());
    // The counter moves on even with nothing to show, to the same 2 as on a first run with
    // adverts.
    EXPECT_EQ(InHouseAdvertCycler::advertIndex(), 2u);
}

TEST_F(InHouseAdvertCyclerTest, ADisabledCyclerIgnoresAdvancesUntilEnabledAgain) {
    InHouseAdvertCycler& cycler = MakeCycler(3);
    cycler.SetEnabled(false);
    InHouseAdvertCycler::UpDateAdDisplay();
    // The counter has gone to 2 but the disabled cycler keeps its advert. Enabling it catches up
    // at once, with 2 % 3 = 2.
    EXPECT_EQ(Shown(), 0);
    cycler.SetEnabled(true);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(InHouseAdvertCyclerTest, AnAdvertMarkedNeverShowHidesItself) {
    GameObject& advert = GameObject::Create("Advert");
    // The object is inactive while the component is added, so neverShow is set before activation
    // runs the component's code.
    advert.SetActive(false);
    advert.AddComponent<ShowAppStoreButton>().neverShow = true;
    advert.SetActive(true);
    EXPECT_FALSE(advert.activeSelf());
}

}  // namespace
