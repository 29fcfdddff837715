#pragma once
// Keeps each mode variant's statistics in the preference store: every game that ends (won,
// lost, or abandoned by quitting or restarting it) is counted once, at its end.

#include <string>

#include "core/StatisticsRecord.h"

class Game;
class GameType;

/// Class-wide service. A game's run begins when its block is dealt (a new game or a restart)
/// and ends at its won or lost screen, or when the player leaves it unfinished. Closing the
/// application ends no run: the game was not given up.
class GameStatistics {
public:
    /// Start-up: listens for the won and lost screens. Runs once until class-wide state is reset.
    static void Init();

    /// The stored statistics of a mode's shape and rotation (fresh counts when none are
    /// stored; an unreadable record reads as fresh counts with a warning, and stays stored).
    static StatisticsRecord Load(const GameType& type, bool isSphere, bool isFixed);

    /// A run of `game` begins with the shape and rotation its mode now has. A run still
    /// unfinished (a restart in the middle of a game) counts as abandoned first.
    static void GameStarted(Game& game);
    /// The player left `game` unfinished: its run counts as abandoned. Nothing happens for a
    /// run that already ended or belongs to another game.
    static void GameAbandoned(Game& game);
    /// `game` reached its won or lost screen: its run counts once, with its final score or time.
    static void GameFinished(Game& game, bool won);

private:
    static void Count(StatisticsRecord::Outcome outcome, int64_t value, bool legal);
};
