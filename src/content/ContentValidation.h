#pragma once
// Schema checks of the authored records, naming the record and field of every bad value.
//
// Each check logs one error per bad or missing value and answers whether the record is usable.

#include <string>

/// Checks one mode record of "Game Type Assets" (for example "Game Type Assets/Standard").
bool ValidateGameTypeRecord(const std::string& name);
/// Checks that "Game Type Assets" holds the seven modes, each valid, with known and distinct
/// leaderboards.
bool ValidateGameTypeAssets();
/// Checks a block template ("GameBlockPrefab", "PictureSearchGameBlockPrefab").
bool ValidateGameBlockTemplate(const std::string& name);
/// Checks a design cube template (the catalogue's "memberTemplate").
bool ValidateCubeTemplate(const std::string& name);
/// Checks the design catalogue "CubesCollection": families, grades, multipliers, unlock rules,
/// icons and designs.
bool ValidateCatalogue();
/// Checks a sprite list ("CubesSpritesImage", "UISprites"): its textures exist and every
/// rectangle lies inside its texture.
bool ValidateSpriteList(const std::string& name);
/// Checks a material record (for example "Materials/HiddenCubeMaterial").
bool ValidateMaterial(const std::string& name);
/// Checks "UVMapper", "CubeParticlesManager" and the burst template they name.
bool ValidateBurstSettings();
/// Checks the floating combo text template "ComboTextPrefab".
bool ValidateComboTextTemplate();
/// Checks one daily bonus record of "Reward Assets".
bool ValidateBonusReward(const std::string& name);
/// Checks that "Reward Assets" holds one valid record for every level from 1 up, without gaps.
bool ValidateRewardAssets();
/// Checks the Play Games configuration "GPGSIds".
bool ValidatePlayGamesConfig();
/// Checks "Sound Settings": both source templates, distinct clip names, and that the file of
/// every clip ("audio/<name>.wav") exists.
bool ValidateSoundSettings();
/// Runs every check above, then the ones across records (a sprite for every design, enough
/// prepared pairs for every mode); true when all pass.
bool ValidateAllContent();
