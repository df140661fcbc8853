/*
 * Turns the main movie's JSON into a display tree, checking every value and throwing MovieError
 * with a JSON pointer at the first problem. parse resets the per-read state, reads the stage,
 * sounds and symbols, then builds the root. build resolves a symbol reference or an inline node
 * and applies its instance fields; make creates the object from a definition and recurses into its
 * children. Clips linked to a registered class are collected during the build and checked only
 * after the whole tree exists, first for their stage instances and then for the names their class
 * requires. A reader can parse again, but its fields hold the state of one parse at a time.
 */
#include "runtime/movie/MovieReader.h"

#include "runtime/display/TextField.h"
#include "runtime/io/FileBytes.h"
#include "runtime/lang/NumberText.h"
#include "runtime/movie/MovieError.h"

#include <algorithm>

using nlohmann::json;

namespace {
// Deep enough for any sensible movie.
constexpr int maxDepth = 32;
// Over a hundred times what the game's movie builds; symbols that hold several of each other multiply, so
// a few lines could otherwise ask for billions of objects.
constexpr std::size_t maxObjects = 10000;

// Phrase for a kind in messages; Any and any value not listed fall back to "a display object".
std::string kindWord(InstanceKind kind) {
    switch (kind) {
    case InstanceKind::Clip:
        return "a clip";
    case InstanceKind::Button:
        return "a button";
    case InstanceKind::Text:
        return "a text field";
    case InstanceKind::Any:
        break;
    }
    return "a display object";
}

// A button is a clip with buttonMode set, so Clip also accepts a button; Any accepts every object.
bool isKind(const DisplayObject& object, InstanceKind kind) {
    switch (kind) {
    case InstanceKind::Clip:
        return dynamic_cast<const MovieClip*>(&object) != nullptr;
    case InstanceKind::Button: {
        const auto* clip = dynamic_cast<const MovieClip*>(&object);
        return clip && clip->buttonMode;
    }
    case InstanceKind::Text:
        return dynamic_cast<const TextField*>(&object) != nullptr;
    case InstanceKind::Any:
        break;
    }
    return true;
}
} // namespace

// Messages read as file, then "at" the pointer, then the problem; an empty pointer is the document
// itself, written as "/".
void MovieReader::fail(const std::string& where, const std::string& what) const {
    throw MovieError(file_ + ": at " + (where.empty() ? "/" : where) + ": " + what);
}

Movie MovieReader::read(const std::filesystem::path& file) {
    const FileBytes contents = readFileBytes(file, maxFileBytes);
    if (contents.problem) throw MovieError(file.string() + ": the main movie " + *contents.problem);
    return parse(contents.bytes, file.string());
}

Movie MovieReader::parse(const std::string& text, const std::string& file) {
    // Every field left by an earlier read is reset here; symbols_ is set further down.
    file_ = file;
    clips_.clear();
    linked_.clear();
    expanding_.clear();
    objectCount_ = 0;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Not only syntax: a number too large for a double is an out_of_range error.
        throw MovieError(file_ + ": not valid JSON: " + error.what());
    }
    if (!document.is_object()) fail("", "the main movie must be a JSON object");

    // A missing or non-number key fails at where plus the key, e.g. /stage/width.
    const auto number = [&](const json& object, const char* key, const std::string& where) {
        if (!object.contains(key) || !object[key].is_number()) fail(where + "/" + key, "a number is needed");
        return object[key].get<double>();
    };
    Movie movie;
    if (!document.contains("stage") || !document["stage"].is_object()) fail("/stage", "the stage is missing");
    const json& stage = document["stage"];
    movie.width = number(stage, "width", "/stage");
    movie.height = number(stage, "height", "/stage");
    movie.frameRate = number(stage, "frameRate", "/stage");
    // A zero or negative stage size is refused.
    if (movie.width <= 0 || movie.height <= 0) fail("/stage", "the stage size must be positive");
    // The host turns a frame's time into clock ticks: a rate near 0 would overflow them.
    if (!(movie.frameRate >= minFrameRate && movie.frameRate <= maxFrameRate)) {
        fail("/stage/frameRate", "a positive frame rate from " + numberToString(minFrameRate) + " to " +
                                     numberToString(maxFrameRate) + " frames a second is needed");
    }
    // A stage without a color is white, 0xffffff.
    movie.color = stage.contains("color") ? parseColor(stage["color"], "/stage/color") : 0xffffff;

    if (document.contains("sounds")) {
        if (!document["sounds"].is_array()) fail("/sounds", "a list of sound files is needed");
        // A sound is played by name when the game asks; a missing one is silence after the sound
        // output's warning, not a reason to stop start-up.
        for (std::size_t i = 0; i < document["sounds"].size(); ++i) {
            // Only the form of each name is checked here; unlike art and fonts, sound files need
            // not exist.
            movie.sounds.push_back(fileName(document["sounds"][i], "/sounds/" + std::to_string(i), "sound"));
        }
    }
    // When the movie has no symbols, symbols_ points at this empty object, so build's lookup
    // always has a JSON object to search and reports an unknown name.
    static const json noSymbols = json::object();
    symbols_ = &noSymbols;
    if (document.contains("symbols")) {
        if (!document["symbols"].is_object()) fail("/symbols", "an object of symbols is needed");
        // symbols_ points into document, which lives until parse returns.
        symbols_ = &document["symbols"];
    }
    if (!document.contains("root") || !document["root"].is_object())
        fail("/root", "the root timeline is missing");

    // The root is built at depth 0. On any throw, the unique_ptrs free the part of the tree built
    // so far.
    std::unique_ptr<DisplayObject> root = build(document["root"], "/root", 0);
    auto* rootClip = dynamic_cast<MovieClip*>(root.get());
    if (!rootClip) fail("/root", "the root timeline must be a clip");
    // Checked only after the build, so a problem inside the root is reported before this one.
    if (!document["root"].contains("class")) fail("/root/class", "the root timeline must name its class");

    // Runs once the whole tree is built, in the order make finished the clips: children before
    // parents, the root last.
    for (auto& [clip, entry] : linked_) {
        try {
            clip->bindStageInstances();
        } catch (const DisplayError& error) {
            // A DisplayError from binding becomes a MovieError placed at the clip's path, or at
            // /root for the root clip.
            fail(clip == rootClip ? "/root" : "`" + clip->path() + "`", error.what());
        }
        checkRequired(*clip, *entry, clip == rootClip ? "/root" : "`" + clip->path() + "`");
    }
    // Ownership passes from the DisplayObject pointer to movie.root: release first, then reset
    // with the same object, so it has exactly one owner.
    root.release();
    movie.root.reset(rootClip);
    // Copied; the reader keeps its own list until the next parse clears it.
    movie.clips = clips_;
    return movie;
}

// A node either refers to a named symbol, whose definition is made one level deeper, or is itself
// an inline definition. The node's own instance fields are applied afterwards over what the
// definition set, so one symbol can be placed many times at different positions and names.
std::unique_ptr<DisplayObject> MovieReader::build(const json& node, const std::string& where, int depth) {
    if (!node.is_object()) fail(where, "a display object must be a JSON object");
    // Each nested child or symbol adds one level. For example, a symbol placed as a child of the
    // root is made at depth 2 and its children are built at 3; beyond 32 the read fails.
    if (depth > maxDepth) fail(where, "nested too deep");
    std::unique_ptr<DisplayObject> object;
    if (node.contains("symbol")) {
        if (!node["symbol"].is_string()) fail(where + "/symbol", "a symbol name is needed");
        const std::string symbol = node["symbol"].get<std::string>();
        if (!symbols_->contains(symbol)) fail(where + "/symbol", "no symbol named \"" + symbol + "\"");
        // expanding_ holds the chain of symbols being made, so a symbol met again inside itself,
        // directly or through others, is a cycle. pop_back after make lets siblings use the same
        // symbol; after a throw the entry stays until the next parse clears it.
        if (std::find(expanding_.begin(), expanding_.end(), symbol) != expanding_.end())
            fail(where + "/symbol", "the symbol \"" + symbol + "\" contains itself");
        expanding_.push_back(symbol);
        object = make((*symbols_)[symbol], "/symbols/" + symbol, depth + 1);
        expanding_.pop_back();
    } else {
        object = make(node, where, depth);
    }
    applyInstanceFields(*object, node, where);
    return object;
}

// Creates one object from a definition: a plain DisplayObject for shape, a TextField for text, and
// a MovieClip or a registered class's clip for clip and button.
std::unique_ptr<DisplayObject> MovieReader::make(const json& definition, const std::string& where,
                                                 int depth) {
    if (!definition.is_object()) fail(where, "a definition must be a JSON object");
    // Counted before anything is created, shapes and texts included, so the limit holds however
    // symbols multiply. For example, a symbol with 100 children placed 100 times is already 10,100
    // objects and fails.
    if (++objectCount_ > maxObjects) {
        fail(where, "the movie builds more than " + std::to_string(maxObjects) +
                        " display objects (do symbols hold many of each other?)");
    }
    if (!definition.contains("kind") || !definition["kind"].is_string())
        fail(where + "/kind", "a kind is needed");
    const std::string kind = definition["kind"].get<std::string>();

    if (kind == "shape") {
        auto shape = std::make_unique<DisplayObject>();
        applyArt(*shape, definition, where);
        return shape;
    }
    if (kind == "text") {
        auto text = std::make_unique<TextField>();
        applyText(*text, definition, where);
        return text;
    }
    // Any kind other than the four fails; clip and button share the path below.
    if (kind != "clip" && kind != "button") {
        fail(where + "/kind", "unknown kind \"" + kind + "\" (shape, clip, button or text)");
    }

    std::unique_ptr<MovieClip> clip;
    const ClassRegistry::Entry* entry = nullptr;
    if (definition.contains("class")) {
        if (!definition["class"].is_string()) fail(where + "/class", "a class name is needed");
        const std::string name = definition["class"].get<std::string>();
        // A class that is named but not registered fails instead of becoming a plain clip.
        entry = classes_.find(name);
        if (!entry) fail(where + "/class", "no class named \"" + name + "\"");
        clip = entry->make();
    } else {
        clip = std::make_unique<MovieClip>();
    }
    // Set after the factory has run, so the kind decides it for a class's clip as well.
    clip->buttonMode = kind == "button";
    applyArt(*clip, definition, where);
    // The timeline's keyframes name children only as text; they are not matched against the
    // children here.
    applyTimeline(*clip, definition, where);
    if (definition.contains("children")) {
        const json& children = definition["children"];
        if (!children.is_array()) fail(where + "/children", "a list of children is needed");
        for (std::size_t i = 0; i < children.size(); ++i) {
            clip->addChild(build(children[i], where + "/children/" + std::to_string(i), depth + 1));
        }
    }
    // Pushed after its children were built, so clips_ lists children before parents and the root
    // last.
    clips_.push_back(clip.get());
    // The entry points into the registry's map, which the reader holds by reference for the whole
    // read.
    if (entry) linked_.emplace_back(clip.get(), entry);
    return clip;
}

// Only keys present on the node are applied; absent ones keep what the definition or the
// constructor gave.
void MovieReader::applyInstanceFields(DisplayObject& object, const json& node, const std::string& where) {
    const auto number = [&](const char* key, double& field) {
        if (!node.contains(key)) return;
        if (!node[key].is_number()) fail(where + "/" + key, "a number is needed");
        field = node[key].get<double>();
    };
    number("x", object.x);
    number("y", object.y);
    number("rotation", object.rotation);
    number("scaleX", object.scaleX);
    number("scaleY", object.scaleY);
    // Any number is taken as alpha; no range is enforced here.
    number("alpha", object.alpha);
    if (node.contains("visible")) {
        if (!node["visible"].is_boolean()) fail(where + "/visible", "true or false is needed");
        object.visible = node["visible"].get<bool>();
    }
    if (node.contains("name")) {
        if (!node["name"].is_string()) fail(where + "/name", "a name must be a text");
        object.name = node["name"].get<std::string>();
    }
}

// Exactly four numbers; a zero width or height passes, a negative one fails.
Rectangle MovieReader::readRect(const json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 4) fail(where, "a box [x, y, width, height] is needed");
    for (const json& n : value) {
        if (!n.is_number()) fail(where, "a box [x, y, width, height] of numbers is needed");
    }
    const Rectangle rect{value[0].get<double>(), value[1].get<double>(), value[2].get<double>(),
                         value[3].get<double>()};
    if (rect.width < 0 || rect.height < 0) fail(where, "a box cannot have a negative size");
    return rect;
}

// Only "#" plus six hex digits in either case, e.g. "#FF8000" gives 0xff8000. A non-string counts
// as empty text and fails the length test.
std::uint32_t MovieReader::parseColor(const json& value, const std::string& where) const {
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        fail(where, "a colour \"#rrggbb\" is needed");
    }
    // stoul cannot fail here: the text is six hex digits, at most 0xffffff.
    return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

// Checks only that the name is a non-empty relative string without "..".
std::string MovieReader::fileName(const json& value, const std::string& where,
                                  const std::string& what) const {
    if (!value.is_string() || value.get<std::string>().empty())
        fail(where, "a " + what + " file name is needed");
    const std::string name = value.get<std::string>();
    // The movie names files inside the assets folder only.
    const std::filesystem::path relative(name);
    // Any ".." in the text fails, even inside a name such as "a..png", and so does an absolute
    // path.
    if (relative.is_absolute() || name.find("..") != std::string::npos) {
        fail(where, "the " + what + " file \"" + name + "\" must lie inside the assets folder");
    }
    return name;
}

std::string MovieReader::requireFile(const json& value, const std::string& where,
                                     const std::string& what) const {
    const std::string name = fileName(value, where, what);
    std::error_code error;
    // With the error_code overload, a filesystem error reads as a missing file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(assets_ / name, error)) {
        fail(where, "the " + what + " file \"" + name + "\" is missing from " + assets_.string());
    }
    return name;
}

// Art needs an area to be drawn in: artBox if it is given, otherwise box. A missing box then takes
// artBox. artBox or artOpaque without art is refused.
void MovieReader::applyArt(DisplayObject& object, const json& definition, const std::string& where) {
    if (definition.contains("box")) object.box = readRect(definition["box"], where + "/box");
    if (definition.contains("art")) {
        object.art = requireFile(definition["art"], where + "/art", "art");
        if (definition.contains("artBox")) {
            object.artBox = readRect(definition["artBox"], where + "/artBox");
        } else if (object.box) {
            object.artBox = *object.box;
        } else {
            fail(where + "/art", "art needs a box or an artBox to be drawn in");
        }
        // With art, box is always set from this point on.
        if (!object.box) object.box = object.artBox;
        if (definition.contains("artOpaque")) {
            if (!definition["artOpaque"].is_boolean()) fail(where + "/artOpaque", "true or false is needed");
            object.artOpaque = definition["artOpaque"].get<bool>();
        }
    } else if (definition.contains("artBox")) {
        fail(where + "/artBox", "an artBox without art");
    } else if (definition.contains("artOpaque")) {
        fail(where + "/artOpaque", "artOpaque without art");
    }
}

// box and font are required; text, size, color and align keep the TextField's own defaults when
// absent.
void MovieReader::applyText(TextField& text, const json& definition, const std::string& where) {
    if (!definition.contains("box")) fail(where + "/box", "a text field needs a box");
    text.box = readRect(definition["box"], where + "/box");
    if (definition.contains("text")) {
        if (!definition["text"].is_string()) fail(where + "/text", "a text is needed");
        text.text = definition["text"].get<std::string>();
    }
    if (!definition.contains("font")) fail(where + "/font", "a text field needs a font");
    text.font = requireFile(definition["font"], where + "/font", "font");
    if (definition.contains("size")) {
        if (!definition["size"].is_number() || definition["size"].get<double>() <= 0) {
            fail(where + "/size", "a positive size in pixels is needed");
        }
        text.size = definition["size"].get<double>();
    }
    if (definition.contains("color")) text.color = parseColor(definition["color"], where + "/color");
    if (definition.contains("align")) {
        const json& align = definition["align"];
        // A non-string align counts as empty text and fails with the other unknown values.
        const std::string value = align.is_string() ? align.get<std::string>() : std::string();
        if (value == "left") {
            text.align = TextAlign::Left;
        } else if (value == "center") {
            text.align = TextAlign::Center;
        } else if (value == "right") {
            text.align = TextAlign::Right;
        } else {
            fail(where + "/align", "left, center or right is needed");
        }
    }
}

// Reads the frame count and the keyframe poses, then hands both to the clip in one setTimeline
// call.
void MovieReader::applyTimeline(MovieClip& clip, const json& definition, const std::string& where) {
    int frames = 1;
    if (definition.contains("frames")) {
        const json& value = definition["frames"];
        // is_number_integer rejects 2.0 and strings. The range of 1 to 100000 also keeps the int
        // cast in range.
        if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 100000) {
            fail(where + "/frames", "a whole number of frames from 1 is needed");
        }
        frames = static_cast<int>(value.get<long long>());
    }
    std::map<int, std::vector<ChildPose>> keyframes;
    if (definition.contains("keyframes")) {
        const json& all = definition["keyframes"];
        if (!all.is_object()) fail(where + "/keyframes", "an object of keyframes is needed");
        // Keyframe keys are object keys, so each frame is parsed from text. "12" gives 12, while
        // "12a", "" or "x" leave frame at 0 and fail the range check.
        for (const auto& [frameText, poses] : all.items()) {
            const std::string at = where + "/keyframes/" + frameText;
            int frame = 0;
            try {
                std::size_t used = 0;
                frame = std::stoi(frameText, &used);
                if (used != frameText.size()) frame = 0;
            } catch (const std::exception&) {
                frame = 0;
            }
            // frames was read first, so in a clip without frames (one frame) a keyframe at 5
            // fails.
            if (frame < 1 || frame > frames)
                fail(at, "a frame number from 1 to " + std::to_string(frames) + " is needed");
            if (!poses.is_object()) fail(at, "an object of child names is needed");
            for (const auto& [child, properties] : poses.items()) {
                const std::string place = at + "/" + child;
                if (!properties.is_object()) fail(place, "an object of properties is needed");
                ChildPose pose;
                pose.child = child;
                // visible must be a boolean; every other key must be a number and one of the six
                // pose names.
                for (const auto& [key, value] : properties.items()) {
                    if (key == "visible") {
                        if (!value.is_boolean()) fail(place + "/visible", "true or false is needed");
                        pose.visible = value.get<bool>();
                        continue;
                    }
                    if (!value.is_number()) fail(place + "/" + key, "a number is needed");
                    const double n = value.get<double>();
                    if (key == "x")
                        pose.x = n;
                    else if (key == "y")
                        pose.y = n;
                    else if (key == "rotation")
                        pose.rotation = n;
                    else if (key == "scaleX")
                        pose.scaleX = n;
                    else if (key == "scaleY")
                        pose.scaleY = n;
                    else if (key == "alpha")
                        pose.alpha = n;
                    else
                        fail(place + "/" + key, "unknown property \"" + key + "\"");
                }
                // std::map keeps the keyframes sorted by frame number; the poses of one frame
                // follow the JSON object's key order.
                keyframes[frame].push_back(std::move(pose));
            }
        }
    }
    clip.setTimeline(frames, std::move(keyframes));
}

// Walks each required dotted path down from the instance, one name at a time. For example,
// "player.duck.hat" finds player, then duck inside it, then hat, and the kind of that last object
// is then checked.
void MovieReader::checkRequired(MovieClip& instance, const ClassRegistry::Entry& entry,
                                const std::string& where) {
    for (const RequiredInstance& required : entry.required) {
        const DisplayObject* found = &instance;
        std::size_t start = 0;
        // Each pass takes the text up to the next dot; the piece after the last dot ends the loop.
        while (start <= required.path.size()) {
            const std::size_t dot = required.path.find('.', start);
            const std::string name =
                required.path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // A non-container in the middle of the path fails just as a missing name does.
            const auto* container = dynamic_cast<const DisplayObjectContainer*>(found);
            found = container ? container->getChildByName(name) : nullptr;
            if (!found) fail(where, "the game needs `" + required.path + "`, which the movie lacks");
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        if (!isKind(*found, required.kind)) {
            fail(where, "`" + required.path + "` must be " + kindWord(required.kind) + ", not a " +
                            found->kindName());
        }
    }
}
