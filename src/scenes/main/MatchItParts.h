#pragma once
// The match-it mode's own parts of the in-game menu: target, timer bar, passes, pass button.

class Transform;

/// Builds match-it's parts under a "MatchItUIParts" object below `gameMenuRoot`: the target
/// design at the right edge with the draining bar and the passes text beneath it, the pass
/// button ("PassButton") below those, and the missed-it text over the block. They show only
/// during a match-it game.
void BuildMatchItUIParts(Transform& gameMenuRoot);
