/*
 * Gives code compile-time handles for the achievements and leaderboards, while the service
 * identifiers themselves come from configuration at run time. A handle stores just a name; asking
 * it for its identifier, directly or by converting it to a string, searches the identifier table
 * through GPGSIds::IdOf. GPGSIds::NameOf goes the other way, from identifier to name. The handles
 * can exist before the table does, because nothing is looked up until an identifier is asked for.
 */
#pragma once
// The named identifier constants of the game's Play Games project.

#include <string>
#include <string_view>
#include <vector>

namespace Brisko::GPG {

/// One identifier constant: its name, and the service's identifier string behind it, which is
/// configuration of the Play Games project (the "GPGSIds" record).
class GPGSId {
public:
    // Keeps a view and copies no characters, so the text passed in must outlive the object. The
    // string literals used below last for the whole run.
    constexpr explicit GPGSId(std::string_view name) : _name(name) {}
    /// The constant's name ("achievement_good_score").
    constexpr std::string_view name() const { return _name; }
    /// The service identifier; empty, after an error log, when the configuration lacks it.
    std::string id() const;
    // Implicit on purpose of use: a constant can be passed straight to a parameter of type
    // std::string, such as the board of GPGScoreManager::PostScore. Each conversion repeats the
    // table search, builds a new string and logs an error when nothing is found, so code that
    // needs the identifier often should hold on to the result.
    operator std::string() const { return id(); }

private:
    // Not owned; it is also the search key, compared exactly and with regard to case.
    std::string_view _name;
};

/// Every constant of the project, achievements then leaderboards, in declaration order.
struct GPGSIds {
    // Each name is written twice, as the member and as the literal, and only the literal is used
    // for the search. A slip in it still compiles and shows up at run time as an empty identifier
    // with an error log. Names that start with "achievement_" are passed over when
    // GPGScoreManager::Init builds its leaderboard catalogue.
    static constexpr GPGSId achievement_good_score{"achievement_good_score"};
    static constexpr GPGSId achievement_great_score{"achievement_great_score"};
    static constexpr GPGSId achievement_excellent_score{"achievement_excellent_score"};
    static constexpr GPGSId achievement_superb_score{"achievement_superb_score"};
    static constexpr GPGSId achievement_millionaire{"achievement_millionaire"};
    static constexpr GPGSId achievement_novice_space_defender{"achievement_novice_space_defender"};
    static constexpr GPGSId achievement_apprentice_space_defender{
        "achievement_apprentice_space_defender"};
    static constexpr GPGSId achievement_expert_space_defender{"achievement_expert_space_defender"};
    static constexpr GPGSId achievement_artisan_space_defender{
        "achievement_artisan_space_defender"};
    static constexpr GPGSId achievement_master_space_defender{"achievement_master_space_defender"};
    static constexpr GPGSId achievement_illustrious_space_defender{
        "achievement_illustrious_space_defender"};
    static constexpr GPGSId achievement_novice_gold_collector{"achievement_novice_gold_collector"};
    static constexpr GPGSId achievement_apprentice_gold_collector{
        "achievement_apprentice_gold_collector"};
    static constexpr GPGSId achievement_expert_gold_collector{"achievement_expert_gold_collector"};
    static constexpr GPGSId achievement_artisan_gold_collector{
        "achievement_artisan_gold_collector"};
    static constexpr GPGSId achievement_master_gold_collector{"achievement_master_gold_collector"};
    static constexpr GPGSId achievement_illustrious_gold_collector{
        "achievement_illustrious_gold_collector"};
    static constexpr GPGSId achievement_novice_asteroids_collector{
        "achievement_novice_asteroids_collector"};
    static constexpr GPGSId achievement_apprentice_asteroids_collector{
        "achievement_apprentice_asteroids_collector"};
    static constexpr GPGSId achievement_expert_asteroids_collector{
        "achievement_expert_asteroids_collector"};
    static constexpr GPGSId achievement_artisan_asteroids_collector{
        "achievement_artisan_asteroids_collector"};
    static constexpr GPGSId achievement_master_asteroids_collector{
        "achievement_master_asteroids_collector"};
    static constexpr GPGSId achievement_illustrious_asteroids_collector{
        "achievement_illustrious_asteroids_collector"};
    static constexpr GPGSId achievement_novice_astronomer{"achievement_novice_astronomer"};
    static constexpr GPGSId achievement_apprentice_astronomer{"achievement_apprentice_astronomer"};
    static constexpr GPGSId achievement_expert_astronomer{"achievement_expert_astronomer"};
    static constexpr GPGSId achievement_artisan_astronomer{"achievement_artisan_astronomer"};
    static constexpr GPGSId achievement_master_astronomer{"achievement_master_astronomer"};
    static constexpr GPGSId achievement_illustrious_astronomer{
        "achievement_illustrious_astronomer"};
    static constexpr GPGSId achievement_novice_astronaut{"achievement_novice_astronaut"};
    static constexpr GPGSId achievement_experienced_astronaut{"achievement_experienced_astronaut"};
    static constexpr GPGSId achievement_expert_astronaut{"achievement_expert_astronaut"};
    static constexpr GPGSId achievement_artisan_astronaut{"achievement_artisan_astronaut"};
    static constexpr GPGSId achievement_all_in_the_family{"achievement_all_in_the_family"};
    // From here on the names start with "leaderboard_", the prefix by which GPGScoreManager::Init
    // picks boards out of the identifier table. It cuts those 12 characters and makes a title of
    // the rest, so this one becomes "Picture Search Sphere". The word "Sphere" then decides the
    // group, provided some mode lists the board. Init reads the table and not these members, so
    // adding a member here does not by itself add a board to the catalogue.
    static constexpr GPGSId leaderboard_picture_search_sphere{"leaderboard_picture_search_sphere"};
    // The title becomes "Cube Builder Fixed Rotation", which has no "Sphere" in it, so the board
    // joins the cube group when a mode lists it.
    static constexpr GPGSId leaderboard_cube_builder_fixed_rotation{
        "leaderboard_cube_builder_fixed_rotation"};
    static constexpr GPGSId leaderboard_picture_search{"leaderboard_picture_search"};
    static constexpr GPGSId leaderboard_cube_builder{"leaderboard_cube_builder"};
    static constexpr GPGSId leaderboard_giant_game_fixed_rotation{
        "leaderboard_giant_game_fixed_rotation"};
    static constexpr GPGSId leaderboard_picture_search_sphere_fixed_rotation{
        "leaderboard_picture_search_sphere_fixed_rotation"};
    // This name has no "game" before "sphere", unlike
    // leaderboard_limited_time_game_sphere_fixed_rotation. The search is exact, so the literal has
    // to keep the spelling of the table.
    static constexpr GPGSId leaderboard_limited_time_sphere{"leaderboard_limited_time_sphere"};
    static constexpr GPGSId leaderboard_limited_time_game{"leaderboard_limited_time_game"};
    static constexpr GPGSId leaderboard_standard_game_fixed_rotation{
        "leaderboard_standard_game_fixed_rotation"};
    static constexpr GPGSId leaderboard_limited_time_game_fixed_rotation{
        "leaderboard_limited_time_game_fixed_rotation"};
    static constexpr GPGSId leaderboard_starbreaker{"leaderboard_starbreaker"};
    static constexpr GPGSId leaderboard_best_planet_bonuses{"leaderboard_best_planet_bonuses"};
    static constexpr GPGSId leaderboard_picture_search_fixed_rotation{
        "leaderboard_picture_search_fixed_rotation"};
    static constexpr GPGSId leaderboard_total_planets_collected{
        "leaderboard_total_planets_collected"};
    static constexpr GPGSId leaderboard_match_it_sphere{"leaderboard_match_it_sphere"};
    static constexpr GPGSId leaderboard_giant_game{"leaderboard_giant_game"};
    static constexpr GPGSId leaderboard_standard_game{"leaderboard_standard_game"};
    static constexpr GPGSId leaderboard_standard_game_sphere_fixed_rotation{
        "leaderboard_standard_game_sphere_fixed_rotation"};
    static constexpr GPGSId leaderboard_limited_time_game_sphere_fixed_rotation{
        "leaderboard_limited_time_game_sphere_fixed_rotation"};
    static constexpr GPGSId leaderboard_match_it_sphere_fixed_rotation{
        "leaderboard_match_it_sphere_fixed_rotation"};
    static constexpr GPGSId leaderboard_speed_cube{"leaderboard_speed_cube"};
    static constexpr GPGSId leaderboard_match_it{"leaderboard_match_it"};
    static constexpr GPGSId leaderboard_match_it_fixed_rotation{
        "leaderboard_match_it_fixed_rotation"};
    // Renaming a board's constant in the table also changes the title players see and can move the
    // board to another group, since both are derived from the name.
    static constexpr GPGSId leaderboard_standard_game_sphere{"leaderboard_standard_game_sphere"};
    static constexpr GPGSId leaderboard_speed_cube_fixed_rotation{
        "leaderboard_speed_cube_fixed_rotation"};

    /// The service identifier behind a constant's name (empty when unknown, without a log).
    static std::string IdOf(std::string_view constantName);
    /// The constant's name behind a service identifier (empty when unknown).
    static std::string NameOf(std::string_view id);
};

}  // namespace Brisko::GPG
