/*
 * Loads a bonus reward from its record and pays it out. FromRecord validates the record before
 * reading it; GiveItems draws both amounts, keeps them in the awarded fields for later display,
 * and hands them to the bank, where they count towards achievements.
 */
#include "collection/BonusReward.h"

#include "collection/Bank.h"
#include "content/ContentValidation.h"
#include "platform/engine/Random.h"
#include "platform/engine/RecordReader.h"

std::shared_ptr<BonusReward> BonusReward::FromRecord(const std::string& name) {
    if (!ValidateBonusReward(name)) {
        return nullptr;
    }
    RecordReader r = RecordReader::Load(name);
    auto reward = std::make_shared<BonusReward>();
    reward->bonusLevel = r.ReadInt("bonusLevel");
    auto coins = r.ReadInts("coinsRange", 2);
    auto fragments = r.ReadInts("fragmentsRange", 2);
    reward->coinsRange = {coins[0], coins[1]};
    reward->fragmentsRange = {fragments[0], fragments[1]};
    reward->rewardIcon = r.ReadString("rewardIcon");
    return reward;
}

void BonusReward::GiveItems() {
    // The upper end is left out: a range of 10 to 20 pays 10 to 19, and 5 to 5 pays 5.
    awardedCoins = Random::Range(coinsRange.x, coinsRange.y);
    awardedFragments = Random::Range(fragmentsRange.x, fragmentsRange.y);
    // A draw of 0 is skipped, as the bank would report it as "Currency Spent" with count 0.
    if (awardedCoins > 0) {
        Bank::AddCoins(awardedCoins, true);
    }
    if (awardedFragments > 0) {
        Bank::AddFragments(awardedFragments, true);
    }
}
