// Checks of the design catalogue, the cube template, the sprite lists, the materials and the
// burst of removed cubes.

#include <array>
#include <set>

#include "content/ContentValidation.h"
#include "content/ValidationSupport.h"
#include "platform/engine/RecordReader.h"

namespace {

// The atlas holds 16 rows of 16 tiles: a family is one row, a design one tile.
constexpr int kMaxFamilies = 16;
constexpr int kMaxMembers = 16;

// These lists are handed to RejectUnknownFields, so a new field of the record has to be added here
// as well as read below. The array size has to grow with it: too many initialisers do not compile,
// while too few leave empty names at the end.
constexpr std::array<std::string_view, 2> kCatalogueFields = {"memberTemplate", "families"};
constexpr std::array<std::string_view, 13> kFamilyFields = {"displayName",
                                                            "displayNameAppend",
                                                            "displayNamePluralChar",
                                                            "indexedPageName",
                                                            "index",
                                                            "quality",
                                                            "qualityColor",
                                                            "_unlockRequirement",
                                                            "scoreBonusMultiplier",
                                                            "coinCostMultiplier",
                                                            "fragmentCostMultiplier",
                                                            "compendiumIcon",
                                                            "members"};
// The order matters, because ReadUnlockRule branches on the position: 0 is the family rule and 1
// the quality rule.
constexpr std::array<std::string_view, 2> kRuleClasses = {"CollectedFamilyUnlockRequirement",
                                                          "CollectedQualityUnlockRequirement"};
constexpr std::array<std::string_view, 3> kFamilyRuleFields = {"class", "requiredFamilyIndex",
                                                               "requiredAmount"};
constexpr std::array<std::string_view, 3> kQualityRuleFields = {"class", "requiredFamilyQuality",
                                                                "requiredAmount"};
// Only membership counts here; ValidateMaterial drops the index.
constexpr std::array<std::string_view, 2> kShaders = {"Lit", "Unlit"};

// Reads with a default of 1, so a family that leaves the multiplier out passes the test; 0 and
// negative numbers are reported on the family.
void ReadMultiplier(RecordReader& family, std::string_view field) {
    if (family.ReadFloat(field, 1) <= 0) {
        family.Fail(field, "must be above 0");
    }
}

// Checks the optional unlock rule of one family. `ownIndex` is the family's position in the array,
// not its "index" field, and `qualities` must already hold the grades of all families. Problems
// are recorded through the reader of the rule, as nothing is returned.
void ReadUnlockRule(RecordReader& family, int ownIndex, int familyCount,
                    const std::set<int>& qualities) {
    auto rule = family.ReadOptionalObject("_unlockRequirement");
    if (!rule) {
        return;
    }
    // A class that is neither of the two takes no branch below, but its required amount is still
    // checked.
    int kind = rule->ReadEnumIndex("class", kRuleClasses);
    if (kind == 0) {
        rule->RejectUnknownFields(kFamilyRuleFields);
        // With 5 families and `ownIndex` 2, the positions 0, 1, 3 and 4 pass, while -1, 2 and 5
        // fail. A family cannot wait for itself, so in a catalogue of one family no position
        // passes.
        int required = rule->ReadInt("requiredFamilyIndex");
        if (rule->Has("requiredFamilyIndex") &&
            (required < 0 || required >= familyCount || required == ownIndex)) {
            rule->Fail("requiredFamilyIndex", "must be the position of another family, from 0 to " +
                                                  std::to_string(familyCount - 1));
        }
    } else if (kind == 1) {
        rule->RejectUnknownFields(kQualityRuleFields);
        int quality = rule->ReadEnumIndex("requiredFamilyQuality", content::kQualityNames);
        // With no family of that grade the rule could never be met.
        if (quality >= 0 && !qualities.contains(quality)) {
            rule->Fail("requiredFamilyQuality", "is the grade of no family");
        }
    }
    // Both kinds of rule share this check. The read comes first in the condition, so it also
    // happens when the field is absent; the Has test then limits the range message to a field that
    // is present.
    if (rule->ReadInt("requiredAmount") < 1 && rule->Has("requiredAmount")) {
        rule->Fail("requiredAmount", "must be at least 1");
    }
}

}  // namespace

// Returns false at once when the record gives no JSON; otherwise it goes through all the
// components before deciding, so one run can report several problems.
bool ValidateCubeTemplate(const std::string& name) {
    RecordReader root = RecordReader::Load(name);
    if (root.Json() == nullptr) {
        return false;
    }
    content::ObjectTree tree;
    tree.Read(root);
    if (!content::Component(root, "Cube")) {
        root.Fail("components", "needs a Cube");
    }
    if (auto mesh = content::Component(root, "MeshFilter")) {
        content::ReadFile(*mesh, "mesh");
    } else {
        root.Fail("components", "needs a MeshFilter");
    }
    // The material is a record with its own reader, so its verdict is kept apart from `root` and
    // joined at the end. It starts as true because a template whose material is never opened has
    // only the problems noted on `root`.
    bool materialOk = true;
    if (auto renderer = content::Component(root, "MeshRenderer")) {
        std::string material = renderer->ReadString("material");
        // The material is opened only once the field is present and its record is found.
        if (renderer->Has("material") &&
            content::CheckRecordExists(*renderer, "material", material)) {
            materialOk = ValidateMaterial(material);
        }
    } else {
        root.Fail("components", "needs a MeshRenderer");
    }
    if (auto collider = content::Component(root, "BoxCollider")) {
        Vector3 size = collider->ReadVector3("size");
        // One flat axis is enough to fail: a size of (1, 1, 0) is reported.
        if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
            collider->Fail("size", "must be above 0 on every axis");
        }
    } else {
        root.Fail("components", "needs a BoxCollider");
    }
    return root.Ok() && materialOk;
}

// Works in two passes over the families, the first for the grades and the second for everything
// else. The result rests on the root reader and the cube template, so failures noted on family,
// rule and member readers have to count towards `r.Ok()`.
bool ValidateCatalogue() {
    RecordReader r = RecordReader::Load("CubesCollection");
    if (r.Json() == nullptr) {
        return false;
    }
    r.RejectUnknownFields(kCatalogueFields);
    std::string memberTemplate = r.ReadString("memberTemplate");
    bool templateOk = true;
    if (r.Has("memberTemplate") &&
        content::CheckRecordExists(r, "memberTemplate", memberTemplate)) {
        templateOk = ValidateCubeTemplate(memberTemplate);
    }
    auto families = r.ReadObjects("families");
    // Both 0 and 17 families are reported, yet the loops below still run over whatever was read,
    // so their own problems show up in the same run.
    if (r.Has("families") && (families.empty() || families.size() > kMaxFamilies)) {
        r.Fail("families", "must hold from 1 to " + std::to_string(kMaxFamilies) + " families");
    }
    // Grades are gathered first, so a rule may name a grade of a later family.
    std::set<int> qualities;
    for (auto& family : families) {
        // A family without a quality counts as position 0 of the grade names, so a rule may ask
        // for that grade even if no family spells it out. A negative position in the set would do
        // no harm, since ReadUnlockRule looks up only values from 0 upwards.
        qualities.insert(family.ReadEnumIndex("quality", content::kQualityNames, 0));
    }
    for (size_t f = 0; f < families.size(); ++f) {
        RecordReader& family = families[f];
        family.RejectUnknownFields(kFamilyFields);
        if (family.ReadString("displayName").empty() && family.Has("displayName")) {
            family.Fail("displayName", "must not be empty");
        }
        // The values of these reads are not used here; they are made for the checks of the reader
        // itself, with a default for a field that is left out.
        family.ReadString("displayNameAppend", "");
        family.ReadString("displayNamePluralChar", "s");
        family.ReadBool("indexedPageName", false);
        family.ReadInt("index", 0);
        family.ReadColor("qualityColor", Color::White());
        ReadUnlockRule(family, static_cast<int>(f), static_cast<int>(families.size()), qualities);
        ReadMultiplier(family, "scoreBonusMultiplier");
        ReadMultiplier(family, "coinCostMultiplier");
        ReadMultiplier(family, "fragmentCostMultiplier");
        content::ReadFile(family, "compendiumIcon");
        auto members = family.ReadObjects("members");
        // Picture search draws three designs of a family; the compendium shows 16 slots.
        if (family.Has("members") && (members.size() < 3 || members.size() > kMaxMembers)) {
            family.Fail("members",
                        "must hold from 3 to " + std::to_string(kMaxMembers) + " designs");
        }
        // The set is made anew for each family, so two families may use the same design name.
        // Within one family the first use is accepted and a later one is reported: of "A", "B",
        // "A" the third fails.
        std::set<std::string> names;
        for (auto& member : members) {
            constexpr std::array<std::string_view, 1> kMemberFields = {"name"};
            member.RejectUnknownFields(kMemberFields);
            std::string name = member.ReadString("name");
            if (member.Has("name") && name.empty()) {
                member.Fail("name", "must not be empty");
            } else if (!name.empty() && !names.insert(name).second) {
                member.Fail("name", "is also the name of another design of the family");
            }
        }
    }
    return r.Ok() && templateOk;
}

// Checks a list of sprites cut from one shared texture or from textures of their own.
bool ValidateSpriteList(const std::string& name) {
    RecordReader r = RecordReader::Load(name);
    if (r.Json() == nullptr) {
        return false;
    }
    constexpr std::array<std::string_view, 4> kListFields = {"texture", "width", "height",
                                                             "sprites"};
    constexpr std::array<std::string_view, 5> kSpriteFields = {"name", "texture", "rect", "border",
                                                               "pivot"};
    r.RejectUnknownFields(kListFields);
    // Decides who must name the picture: with a texture on the list a sprite may leave its own
    // out, without one the texture of each sprite is read.
    bool shared = r.Has("texture");
    if (shared) {
        content::ReadFile(r, "texture");
    }
    // 0 stands for a size that is not given and switches off the upper bound on that axis in the
    // loop below.
    int width = r.ReadInt("width", 0), height = r.ReadInt("height", 0);
    auto sprites = r.ReadObjects("sprites");
    if (r.Has("sprites") && sprites.empty()) {
        r.Fail("sprites", "must not be empty");
    }
    for (auto& sprite : sprites) {
        sprite.RejectUnknownFields(kSpriteFields);
        sprite.ReadString("name");
        if (!shared || sprite.Has("texture")) {
            content::ReadFile(sprite, "texture");
        }
        auto rect = sprite.ReadInts("rect", 4);
        // Guards the indexing below, which needs all four numbers.
        if (rect.size() == 4) {
            // The numbers are x, y, width and height, and touching the far edge is allowed. With a
            // width of 512, x 448 and width 64 end at 512 and pass, while x 449 fails. An empty
            // rectangle fails too.
            bool inside = rect[0] >= 0 && rect[1] >= 0 && rect[2] > 0 && rect[3] > 0 &&
                          (width == 0 || rect[0] + rect[2] <= width) &&
                          (height == 0 || rect[1] + rect[3] <= height);
            if (!inside) {
                sprite.Fail("rect", "must lie inside its texture");
            }
        }
        if (sprite.Has("border")) {
            auto border = sprite.ReadInts("border", 4);
            // Stops at the first negative side, so a border gives at most one message.
            for (int b : border) {
                if (b < 0) {
                    sprite.Fail("border", "must not be negative");
                    break;
                }
            }
        }
        sprite.ReadVector2("pivot", Vector2(0.5f, 0.5f));
    }
    return r.Ok();
}

// Used for the cube template and for both materials of the burst. It opens its own reader, so a
// caller has to join the returned verdict with that of its own record.
bool ValidateMaterial(const std::string& name) {
    RecordReader r = RecordReader::Load(name);
    if (r.Json() == nullptr) {
        return false;
    }
    constexpr std::array<std::string_view, 4> kFields = {"shader", "mainTexture", "color",
                                                         "mipmaps"};
    r.RejectUnknownFields(kFields);
    r.ReadEnumIndex("shader", kShaders);
    content::ReadFile(r, "mainTexture");
    r.ReadColor("color", Color::White());
    r.ReadBool("mipmaps", true);
    return r.Ok();
}

// Follows a chain of records: the mapper with its two materials, then the manager, then the
// particle template the manager names. A failure in the mapper is remembered in `ok` and does not
// stop the rest, but the chain ends where the next record cannot be reached.
bool ValidateBurstSettings() {
    RecordReader mapper = RecordReader::Load("UVMapper");
    bool ok = mapper.Json() != nullptr;
    if (ok) {
        constexpr std::array<std::string_view, 3> kFields = {
            "fullCoverageMesh", "hiddenCubeMaterial", "cubesAtlasMaterial"};
        mapper.RejectUnknownFields(kFields);
        content::ReadFile(mapper, "fullCoverageMesh");
        for (auto field : {"hiddenCubeMaterial", "cubesAtlasMaterial"}) {
            std::string material = mapper.ReadString(field);
            if (mapper.Has(field) && content::CheckRecordExists(mapper, field, material)) {
                // The call stands before `&& ok` on purpose: the other way round, a failed first
                // material would short-circuit and leave the second unchecked.
                ok = ValidateMaterial(material) && ok;
            }
        }
        // Asked after the last mapper check, since an earlier answer would miss what the loop
        // reports.
        ok = mapper.Ok() && ok;
    }

    RecordReader manager = RecordReader::Load("CubeParticlesManager");
    if (manager.Json() == nullptr) {
        return false;
    }
    constexpr std::array<std::string_view, 5> kManagerFields = {
        "tileSize", "tileRowCount", "atlasSize", "particleTemplate", "atlasTexture"};
    manager.RejectUnknownFields(kManagerFields);
    int tile = manager.ReadInt("tileSize", 128);
    int perRow = manager.ReadInt("tileRowCount", 16);
    int atlas = manager.ReadInt("atlasSize", 2048);
    // The defaults agree, as 128 * 16 = 2048, but changing one alone breaks the match: a tile size
    // of 64 gives 1024. The sign tests are needed because two negative numbers also have a
    // positive product.
    if (tile <= 0 || perRow <= 0 || tile * perRow != atlas) {
        manager.Fail("atlasSize", "must be 'tileSize' times 'tileRowCount'");
    }
    content::ReadFile(manager, "atlasTexture");
    std::string burst = manager.ReadString("particleTemplate");
    // Without a template record there is nothing left to check, so the result is settled here.
    if (!manager.Has("particleTemplate") ||
        !content::CheckRecordExists(manager, "particleTemplate", burst)) {
        return false;
    }

    RecordReader root = RecordReader::Load(burst);
    if (root.Json() == nullptr) {
        return false;
    }
    content::ObjectTree tree;
    tree.Read(root);
    if (auto particle = content::Component(root, "DisintegrateParticle")) {
        // The default of 0.25 passes, so the interval may be left out.
        if (particle->ReadFloat("checkInterval", 0.25f) <= 0) {
            particle->Fail("checkInterval", "must be above 0");
        }
    } else {
        root.Fail("components", "needs a DisintegrateParticle");
    }
    if (auto system = content::Component(root, "ParticleSystem")) {
        constexpr std::array<std::string_view, 9> kSystemFields = {
            "duration", "shards",    "lifetime", "speed",   "spin",
            "gravity",  "startSize", "endSize",  "fadeFrom"};
        system->RejectUnknownFields(kSystemFields);
        if (system->ReadFloat("duration") <= 0 && system->Has("duration")) {
            system->Fail("duration", "must be above 0");
        }
        int shards = system->ReadInt("shards");
        if (system->Has("shards") && (shards < 1 || shards > 16)) {
            system->Fail("shards", "must be from 1 to 16");
        }
        // Only the first number of the range is tested for being above 0.
        if (content::ReadRange(*system, "lifetime")[0] <= 0 && system->Has("lifetime")) {
            system->Fail("lifetime", "must be above 0");
        }
        // No limits are set here on the sign of speed, spin or gravity.
        content::ReadRange(*system, "speed");
        content::ReadRange(*system, "spin");
        system->ReadFloat("gravity");
        if (system->ReadFloat("startSize") <= 0 && system->Has("startSize")) {
            system->Fail("startSize", "must be above 0");
        }
        // Unlike the start size, the end size may be 0.
        if (system->ReadFloat("endSize") < 0) {
            system->Fail("endSize", "must not be negative");
        }
        float fade = system->ReadFloat("fadeFrom");
        // Both ends are allowed, so 0 and 1 pass.
        if (fade < 0 || fade > 1) {
            system->Fail("fadeFrom", "must be from 0 to 1");
        }
    } else {
        root.Fail("components", "needs a ParticleSystem");
    }
    // Joins the three verdicts: `ok` for the mapper and its materials, then the manager, then the
    // particle template.
    return ok && manager.Ok() && root.Ok();
}
