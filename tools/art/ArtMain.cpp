// Paints the design atlas, its sprite list, the hidden face, the compendium icons and the
// interface art from the art records, into the build tree's generated assets.
//
// Usage: lustrane_gen_art <source assets folder> <generated assets folder>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/Painter.h"
#include "common/ToolInput.h"

namespace fs = std::filesystem;
using namespace tools;

namespace {

// One picture to paint. A job can go into the atlas, to a file of its own, or both; main tests the
// two separately, so a job with neither would be painted and dropped.
struct Job {
    std::string name;
    LayerList layers;
    int width = 0, height = 0;
    fs::path file;  // written when not empty
    // The tile's corner in the atlas in pixels, set together. A negative atlasX means the picture
    // has no place there; main does not test atlasY.
    int atlasX = -1, atlasY = -1;
    // When not empty, the picture is see-through outside this shape (its colours kept).
    LayerList outline;
};

/// Makes `image` see-through where `outline`, painted alone, leaves it uncovered: each
/// pixel's alpha is multiplied by the outline's coverage, its colour stays as painted.
void CutOutside(Image& image, const LayerList& outline) {
    // The mask has the picture's size, so the same coordinates in the outline and in the layers
    // fall on the same pixels.
    Image mask(image.Width(), image.Height());
    outline.Paint(mask);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // Multiplying keeps soft edges and parts that were already see-through: alpha 0.5
            // under coverage 0.5 becomes 0.25, and full coverage changes nothing.
            image.At(x, y).a *= mask.At(x, y).a;
        }
    }
}

// Named pieces that layers can refer to. They stay raw records here and are read by
// LayerList::Parse; a file without "defs" gives an empty set.
LayerDefinitions ReadDefinitions(const Json& file, const std::string& where) {
    LayerDefinitions definitions;
    if (file.contains("defs")) {
        for (const auto& item : file["defs"].items()) {
            definitions[item.key()] = item.value();
        }
    }
    (void)where;
    return definitions;
}

// Paints every job on all cores; each job owns its picture, so the result does not depend on
// the order the threads take them in.
std::vector<Image> PaintAll(const std::vector<Job>& jobs) {
    // The pictures are all made before a thread starts, so the vector does not grow while threads
    // hold references into it. Picture i belongs to job i, which main relies on when it saves
    // them.
    std::vector<Image> images;
    images.reserve(jobs.size());
    for (const auto& job : jobs) {
        images.emplace_back(job.width, job.height);
    }
    std::atomic<size_t> next{0};
    // hardware_concurrency may answer 0 when the count is unknown, so at least one thread is kept;
    // 16 is the upper limit.
    unsigned threadCount = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            // The atomic increment hands each index to one thread alone. With three jobs and two
            // threads, they take 0 and 1, the first to finish takes 2, and the next values, 3 and
            // 4, end both loops.
            for (size_t i = next++; i < jobs.size(); i = next++) {
                jobs[i].layers.Paint(images[i]);
                // The cut comes after the whole picture is painted, so it applies to the
                // background, design and foreground together.
                if (!jobs[i].outline.Empty()) {
                    CutOutside(images[i], jobs[i].outline);
                }
            }
        });
    }
    // The threads use the local counter, jobs and pictures by reference, so they must all end
    // before this function returns.
    for (auto& thread : threads) {
        thread.join();
    }
    return images;
}

// A layer list that wraps `inner` in a group clipped to a disc (compendium icons).
Json ClippedToDisc(const Json& inner, float radius) {
    // The group comes back inside an array, so a caller can add further layers after it that the
    // disc does not clip.
    return Json::array({Json{{"group", inner}, {"clip", Json{{"circle", {0, 0, radius}}}}}});
}

// Three lists in step: entry f of each belongs to family f of the catalogue.
struct Catalogue {
    std::vector<std::vector<std::string>> memberNames;
    std::vector<std::string> iconFiles;
    std::vector<std::string> qualityColors;
};

// Names and icon files must be present; a family without a quality colour gets white. The place
// texts built along the way let an error point at the exact record.
Catalogue ReadCatalogue(const fs::path& source) {
    fs::path path = source / "resources" / "CubesCollection.json";
    Json json = LoadJson(path);
    Catalogue catalogue;
    std::string where = path.string();
    const Json& families = Require(json, "families", where);
    for (size_t f = 0; f < families.size(); ++f) {
        std::string at = where + ": families[" + std::to_string(f) + "]";
        const Json& family = families[f];
        std::vector<std::string> names;
        for (const auto& member : Require(family, "members", at)) {
            names.push_back(Require(member, "name", at + ".members").get<std::string>());
        }
        catalogue.memberNames.push_back(names);
        catalogue.iconFiles.push_back(Require(family, "compendiumIcon", at).get<std::string>());
        catalogue.qualityColors.push_back(family.value("qualityColor", std::string("#FFFFFF")));
    }
    return catalogue;
}

// Queues one atlas job for each design, one icon job for each family and one job for the hidden
// face, and fills the list of atlas sprites. The design records must match the catalogue in family
// count, member count, order and names, since the two are joined by position.
void AddDesignJobs(const fs::path& source, const fs::path& out, std::vector<Job>& jobs,
                   Json& spriteList) {
    fs::path path = source / "art" / "Designs.json";
    Json file = LoadJson(path);
    std::string where = path.string();
    Catalogue catalogue = ReadCatalogue(source);
    int tile = Require(file, "tileSize", where).get<int>();
    int columns = Require(file, "columns", where).get<int>();
    int atlasSize = Require(file, "atlasSize", where).get<int>();
    // Top of the palette chain. A name is looked up in the design's own colours, then the
    // family's, then here.
    Palette shared(Require(file, "palette", where), nullptr, where + ": palette");
    LayerDefinitions definitions = ReadDefinitions(file, where);
    // Outside its frame a tile is see-through in the interface's pictures of it.
    const Json tileOutline = file.value("tileOutline", Json::array());

    const Json& families = Require(file, "families", where);
    // Must come before the loop, which reads the catalogue's lists with this file's family index.
    if (families.size() != catalogue.memberNames.size()) {
        throw InputError(where + ": paints " + std::to_string(families.size()) +
                         " families but the catalogue has " +
                         std::to_string(catalogue.memberNames.size()));
    }
    Json sprites = Json::array();
    for (size_t f = 0; f < families.size(); ++f) {
        const Json& family = families[f];
        std::string at = where + ": families[" + std::to_string(f) + "]";
        Palette palette(family.value("palette", Json::object()), &shared, at + ".palette");
        // Layers can now name the catalogue's colour as $quality, as the icon's ring does below.
        // It is set before the members are read, so their own palettes can refer to it too.
        palette.Set("quality", palette.Parse(catalogue.qualityColors[f], at + " quality colour"));
        const Json& members = Require(family, "members", at);
        // Each family has one row of the atlas, so more members than columns would run into the
        // next family's row.
        if (members.size() != catalogue.memberNames[f].size() ||
            members.size() > static_cast<size_t>(columns)) {
            throw InputError(at + ": paints " + std::to_string(members.size()) +
                             " designs but the catalogue family has " +
                             std::to_string(catalogue.memberNames[f].size()));
        }
        Json background = family.value("background", Json::array());
        Json foreground = family.value("foreground", Json::array());
        for (size_t m = 0; m < members.size(); ++m) {
            std::string mat = at + ".members[" + std::to_string(m) + "]";
            const Json& member = members[m];
            std::string name = Require(member, "name", mat).get<std::string>();
            // Same position and same name are both required; two designs swapped in one of the
            // files stop the run here instead of giving tiles under the wrong names.
            if (name != catalogue.memberNames[f][m]) {
                throw InputError(mat + ": is '" + name + "' but the catalogue calls it '" +
                                 catalogue.memberNames[f][m] + "'");
            }
            const Json& design = Require(member, "layers", mat);
            if (!design.is_array() || design.empty()) {
                throw InputError(mat + ": has no layers, so its tile would be empty");
            }
            // A design may set colours of its own for the family's shared pieces.
            Palette own(member.value("palette", Json::object()), &palette, mat + ".palette");
            Job job;
            job.name = name;
            job.width = job.height = tile;
            // The tile is built up as background, design, foreground. The background and
            // foreground use the family's palette, so a design's own colours change its own layers
            // alone.
            job.layers = LayerList::Parse(background, palette, definitions, at + ".background");
            job.layers.Append(LayerList::Parse(design, own, definitions, mat + ".layers"));
            job.layers.Append(
                LayerList::Parse(foreground, palette, definitions, at + ".foreground"));
            job.outline =
                LayerList::Parse(tileOutline, shared, definitions, where + ": tileOutline");
            // With 8 columns and tiles of 64 pixels, member 3 of family 2 has index 19, so column
            // 3 and row 2, at x 192 and y 128. As members never exceed the columns, the row equals
            // the family's index.
            auto index = static_cast<int>(f) * columns + static_cast<int>(m);
            job.atlasX = (index % columns) * tile;
            job.atlasY = (index / columns) * tile;
            // The rectangle is the same one main pastes the picture to, so the list and the atlas
            // agree.
            sprites.push_back(Json{{"name", name}, {"rect", {job.atlasX, job.atlasY, tile, tile}}});
            jobs.push_back(std::move(job));
        }
        // The compendium icon: the family's chosen design on a disc ringed in the quality colour.
        const Json& icon = Require(family, "icon", at);
        // Counts from 0, and is checked before it is used to index the members.
        int member = Require(icon, "member", at + ".icon").get<int>();
        if (member < 0 || static_cast<size_t>(member) >= members.size()) {
            throw InputError(at + ".icon.member: no such design");
        }
        const Json& shown = members[static_cast<size_t>(member)];
        // One palette serves the whole icon, so here the chosen design's colours also reach the
        // background, unlike on its tile.
        Palette iconPalette(shown.value("palette", Json::object()), &palette, at + ".icon");
        // The icon takes the background and the design; the family's foreground is left off.
        Json inner = background;
        for (const auto& layer : shown["layers"]) {
            inner.push_back(layer);
        }
        // The two rings are added after the clipped group, so the disc does not cut them and they
        // lie over its edge.
        Json iconLayers = ClippedToDisc(inner, 0.9f);
        iconLayers.push_back(Json{{"ring", {0, 0, 0.9, 0.1}}, {"fill", "$quality"}});
        iconLayers.push_back(Json{{"ring", {0, 0, 0.95, 0.02}}, {"fill", "#0B0820@0.8"}});
        Job iconJob;
        iconJob.name = "icon " + std::to_string(f);
        iconJob.width = iconJob.height = tile;
        iconJob.layers = LayerList::Parse(iconLayers, iconPalette, definitions, at + ".icon");
        iconJob.file = out / catalogue.iconFiles[f];
        jobs.push_back(std::move(iconJob));
    }
    // Complete only after the loop, once all the tiles are in. Main reads the width back from this
    // record to size the atlas.
    spriteList = Json{{"texture", "textures/atlas.png"},
                      {"width", atlasSize},
                      {"height", atlasSize},
                      {"sprites", sprites}};

    const Json& hidden = Require(file, "hiddenFace", where);
    Job hiddenJob;
    // Has no atlas position, so it goes to its own file. It belongs to no family and uses the
    // shared palette.
    hiddenJob.name = "hidden face";
    hiddenJob.width = hiddenJob.height = Require(hidden, "size", where + ": hiddenFace").get<int>();
    hiddenJob.layers = LayerList::Parse(Require(hidden, "layers", where + ": hiddenFace"), shared,
                                        definitions, where + ": hiddenFace.layers");
    hiddenJob.file = out / Require(hidden, "file", where + ": hiddenFace").get<std::string>();
    jobs.push_back(std::move(hiddenJob));
}

// Queues each interface picture as a file of its own, with no place in the atlas, so each sprite
// names its own texture and covers the whole of it.
void AddInterfaceJobs(const fs::path& source, const fs::path& out, std::vector<Job>& jobs,
                      Json& spriteList) {
    fs::path path = source / "art" / "Interface.json";
    Json file = LoadJson(path);
    std::string where = path.string();
    Palette palette(Require(file, "palette", where), nullptr, where + ": palette");
    LayerDefinitions definitions = ReadDefinitions(file, where);
    Json sprites = Json::array();
    const Json& images = Require(file, "images", where);
    for (size_t i = 0; i < images.size(); ++i) {
        const Json& image = images[i];
        std::string at = where + ": images[" + std::to_string(i) + "]";
        Job job;
        job.name = Require(image, "name", at).get<std::string>();
        const Json& size = Require(image, "size", at);
        // A size with fewer than two entries makes at() throw, which main reports like other bad
        // input.
        job.width = size.at(0).get<int>();
        job.height = size.at(1).get<int>();
        job.layers =
            LayerList::Parse(Require(image, "layers", at), palette, definitions, at + ".layers");
        // The path is kept relative to the output folder because the sprite list stores it too;
        // only the job's file gets the folder in front.
        std::string relative = image.value("file", "textures/ui/" + job.name + ".png");
        job.file = out / relative;
        // A picture marked "sprite": false is still painted and saved but is not listed.
        if (image.value("sprite", true)) {
            Json sprite{
                {"name", job.name}, {"texture", relative}, {"rect", {0, 0, job.width, job.height}}};
            if (image.contains("border")) {
                // Passed on as written, without a check of its form.
                sprite["border"] = image["border"];
            }
            sprites.push_back(sprite);
        }
        // The same picture painted again at other sizes (the desktop's icon theme sizes); the
        // file name carries each size where it says "{size}".
        if (image.contains("alsoAt")) {
            const Json& also = image["alsoAt"];
            std::string pattern = Require(also, "file", at + ".alsoAt").get<std::string>();
            size_t mark = pattern.find("{size}");
            // Without the mark, all the sizes would be written to the same file, each over the
            // last.
            if (mark == std::string::npos) {
                throw InputError(at + ".alsoAt.file: no {size} in the name");
            }
            for (const Json& side : Require(also, "sizes", at + ".alsoAt")) {
                Job sized;
                // These copies are square whatever the shape of the main picture, and they get no
                // entry in the sprite list.
                sized.width = sized.height = side.get<int>();
                sized.layers =
                    LayerList::Parse(image["layers"], palette, definitions, at + ".layers");
                std::string name = pattern;
                // Replaces each mark, so a folder and a file name can both carry the size:
                // "{size}x{size}/app.png" at 48 becomes "48x48/app.png". The 6 is the length of
                // the mark, and the loop ends because digits never form a new one.
                for (size_t pos = name.find("{size}"); pos != std::string::npos;
                     pos = name.find("{size}")) {
                    name.replace(pos, 6, std::to_string(sized.width));
                }
                sized.name = job.name + " " + std::to_string(sized.width);
                sized.file = out / name;
                jobs.push_back(std::move(sized));
            }
        }
        // Moved last, since the sizes above still use the job's name.
        jobs.push_back(std::move(job));
    }
    spriteList = Json{{"sprites", sprites}};
}

// Lays out the top level by hand and dumps each value compactly. The text opens with a // line,
// which plain JSON does not allow, so its reader must accept comments.
std::string RecordText(const std::string& comment, const Json& json) {
    // One sprite per line keeps the generated lists readable.
    std::string text = "// " + comment + "\n{\n";
    bool first = true;
    for (const auto& item : json.items()) {
        text += first ? "" : ",\n";
        first = false;
        text += "  " + Json(item.key()).dump() + ": ";
        if (item.value().is_array()) {
            text += "[\n";
            for (size_t i = 0; i < item.value().size(); ++i) {
                // The comma goes after each entry but the last, as JSON permits none before the
                // closing bracket; an empty array gives just the two brackets.
                text +=
                    "    " + item.value()[i].dump() + (i + 1 < item.value().size() ? ",\n" : "\n");
            }
            text += "  ]";
        } else {
            text += item.value().dump();
        }
    }
    return text + "\n}\n";
}

// The game's textures also go out uncompressed beside their PNG (name.rgba), which the game
// reads without decoding; the PNG stays the form people and other tools look at.
void SaveFastForm(const Image& image, const fs::path& png, const fs::path& out) {
    // Compares the paths as text, without looking at the disk. The result is empty when no
    // relative path exists, so that is tested before its first part is read. out/textures/ui/a.png
    // gives textures/ui/a.png and passes; a file in another folder is skipped.
    fs::path relative = png.lexically_relative(out);
    if (!relative.empty() && *relative.begin() == "textures") {
        // A copy, because replace_extension changes the path it is called on.
        fs::path raw = png;
        image.SaveRaw(raw.replace_extension(".rgba"));
    }
}

}  // namespace

// Reads all the records, then paints, then writes, so an input error stops the run before a file
// is touched. Exit codes are 2 for wrong usage, 1 for a failure and 0 for success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lustrane_gen_art <source assets> <generated assets>\n");
        return 2;
    }
    fs::path source = argv[1], out = argv[2];
    try {
        std::vector<Job> jobs;
        Json designSprites, interfaceSprites;
        // Both calls add to the same job list but fill separate sprite lists. Reading happens here
        // on the main thread, so its errors reach the catch below before painting starts.
        AddDesignJobs(source, out, jobs, designSprites);
        AddInterfaceJobs(source, out, jobs, interfaceSprites);
        std::vector<Image> images = PaintAll(jobs);

        int atlasSize = designSprites["width"].get<int>();
        Image atlas(atlasSize, atlasSize);
        for (size_t i = 0; i < jobs.size(); ++i) {
            // The two tests are independent: a tile is pasted, an icon or interface picture is
            // saved.
            if (jobs[i].atlasX >= 0) {
                atlas.Paste(images[i], jobs[i].atlasX, jobs[i].atlasY);
            }
            if (!jobs[i].file.empty()) {
                images[i].SavePng(jobs[i].file);
                SaveFastForm(images[i], jobs[i].file, out);
            }
        }
        // Saved after the loop, when all the tiles have been pasted.
        atlas.SavePng(out / "textures" / "atlas.png");
        SaveFastForm(atlas, out / "textures" / "atlas.png", out);
        WriteTextFile(out / "resources" / "CubesSpritesImage.json",
                      RecordText("Generated by lustrane_gen_art: the design sprites, tile by tile.",
                                 designSprites));
        WriteTextFile(
            out / "resources" / "UISprites.json",
            RecordText("Generated by lustrane_gen_art: the interface sprites.", interfaceSprites));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lustrane_gen_art: %s\n", error.what());
        return 1;
    }
    return 0;
}
