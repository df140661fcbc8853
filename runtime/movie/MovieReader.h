#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/ClassRegistry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A main movie read into a display list that is not yet on a stage.
struct Movie {
    double width = 0;
    double height = 0;
    double frameRate = 0;
    std::uint32_t color = 0;
    // The sound files the movie names, relative to the assets folder; they need not exist.
    std::vector<std::string> sounds;
    std::unique_ptr<MovieClip> root;
    // Every clip of the tree, children before their parents, the root last.
    std::vector<MovieClip*> clips;
};

// Reads the main movie file (JSON): the stage, the symbols and the root timeline. Every art and font
// file it names must exist in the assets folder.
class MovieReader {
  public:
    // The largest main movie file that is read, bytes: over a hundred times the game's.
    static constexpr std::size_t maxFileBytes = 4 << 20;
    // The frame rates a movie may ask for, frames a second.
    static constexpr double minFrameRate = 1;
    static constexpr double maxFrameRate = 1000;

    MovieReader(std::filesystem::path assets, const ClassRegistry& classes)
        : assets_(std::move(assets)), classes_(classes) {}

    // Throws MovieError naming the file, the place in it (a JSON pointer) and what is wrong.
    Movie read(const std::filesystem::path& file);
    // The same from text already in memory; `file` only names it in messages.
    Movie parse(const std::string& text, const std::string& file);

  private:
    std::unique_ptr<DisplayObject> build(const nlohmann::json& node, const std::string& where, int depth);
    std::unique_ptr<DisplayObject> make(const nlohmann::json& definition, const std::string& where,
                                        int depth);
    void applyInstanceFields(DisplayObject& object, const nlohmann::json& node, const std::string& where);
    void applyArt(DisplayObject& object, const nlohmann::json& definition, const std::string& where);
    void applyText(TextField& text, const nlohmann::json& definition, const std::string& where);
    void applyTimeline(MovieClip& clip, const nlohmann::json& definition, const std::string& where);
    Rectangle readRect(const nlohmann::json& value, const std::string& where) const;
    std::uint32_t parseColor(const nlohmann::json& value, const std::string& where) const;
    std::string fileName(const nlohmann::json& value, const std::string& where,
                         const std::string& what) const;
    std::string requireFile(const nlohmann::json& value, const std::string& where,
                            const std::string& what) const;
    void checkRequired(MovieClip& instance, const ClassRegistry::Entry& entry, const std::string& where);
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    std::filesystem::path assets_;
    const ClassRegistry& classes_;
    std::string file_;
    const nlohmann::json* symbols_ = nullptr;
    std::vector<MovieClip*> clips_;
    std::vector<std::pair<MovieClip*, const ClassRegistry::Entry*>> linked_;
    // The symbols being built, outermost first: one that appears again contains itself.
    std::vector<std::string> expanding_;
    // Display objects built so far.
    std::size_t objectCount_ = 0;
};
