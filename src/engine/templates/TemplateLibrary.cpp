/*
 * Turns XML files, or texts given to Define, into fully expanded element trees that Template
 * handles point to. Get takes the raw tree from Source, has Expand replace its styles and
 * includes, and keeps the result in expanded_. Style sheets also pass through Source and Define,
 * but their styles end up in styles_, filled from the folder when a style is first used. Requests
 * wait in pending_ until an Update in a later frame.
 */
#include "engine/templates/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/Macro.h"

namespace cellworks {
namespace {

constexpr std::string_view kStyleFolder = "Styles/";
constexpr int kDeepestExpansion = 32;

}  // namespace

std::string TemplateLibrary::FileOf(std::string_view address) const {
  return fmt::format("{}/{}.xml", folder_, address);
}

std::vector<std::string> TemplateLibrary::FilesIn(std::string_view subFolder) const {
  namespace fs = std::filesystem;
  std::vector<std::string> addresses;
  std::error_code absent;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder_) / subFolder, absent)) {
    if (entry.path().extension() != ".xml") continue;
    // With the folder "data", data/UI/Popup/Shop.xml becomes UI/Popup/Shop, the form that FileOf
    // takes.
    addresses.push_back(entry.path().lexically_relative(folder_).replace_extension().string());
  }
  std::ranges::sort(addresses);
  return addresses;
}

std::vector<std::string> TemplateLibrary::Addresses() const {
  std::vector<std::string> addresses = FilesIn("");
  std::erase_if(addresses, [](const std::string& address) { return address.starts_with(kStyleFolder); });
  return addresses;
}

bool TemplateLibrary::Exists(std::string_view address) const {
  std::error_code absent;
  return sources_.contains(address) || std::filesystem::is_regular_file(FileOf(address), absent);
}

void TemplateLibrary::Define(std::string_view address, std::string_view xml) {
  const Element& source = sources_[std::string(address)] = ParseXml(xml, std::string(address) + ".xml");
  if (address.starts_with(kStyleFolder)) AddStyles(source);
}

const Element& TemplateLibrary::Source(std::string_view address) {
  if (!sources_.contains(address)) {
    std::ifstream file(FileOf(address));
    if (!file) throw FatalError(fmt::format("Cannot read the template {}", FileOf(address)));
    std::ostringstream text;
    text << file.rdbuf();
    Define(address, text.view());
  }
  return sources_.find(address)->second;
}

void TemplateLibrary::AddStyles(const Element& sheet) {
  for (Element style : sheet.children) {
    if (style.tag != "Style") style.Fail("a style sheet holds only <Style>");
    const std::string tag = style.Take("tag");
    // A style named Big for the tag Label is kept as Label.Big, so another tag can have its own
    // Big.
    const std::string key = tag + '.' + style.Take("name");
    if (!styles_.emplace(key, style).second) style.Fail(key + " is defined twice");
  }
}

const Element& TemplateLibrary::Style(const Element& use, const std::string& name) {
  if (!std::exchange(stylesRead_, true)) {
    // Source skips a sheet that Define has already supplied, whose styles would otherwise count as
    // defined twice.
    for (const std::string& sheet : FilesIn(kStyleFolder)) Source(sheet);
  }
  const auto found = styles_.find(use.tag + '.' + name);
  if (found == styles_.end()) use.Fail(fmt::format("unknown style \"{}\"", name));
  return found->second;
}

Element TemplateLibrary::Expand(Element element, int depth) {
  // A replacement can itself be an include or carry a style, so this repeats until neither is
  // left. Each round adds to the depth and children start from the depth reached, so a cycle ends
  // in the failure below.
  while (element.tag == "Include" || element.tag == "Template" || element.Find("style")) {
    if (++depth > kDeepestExpansion) element.Fail("a style or include contains itself");
    if (element.tag == "Template") {
      element = ApplyMacro(element, Element{.origin = element.origin});
    } else if (element.tag != "Include") {
      const Element& style = Style(element, element.Take("style"));
      element = ApplyMacro(style, element);
    } else {
      const std::string address = element.Take("src");
      if (!Exists(address)) element.Fail(fmt::format("unknown template \"{}\"", address));
      const Element& source = Source(address);
      // A source with a plain root is wrapped as the only child of an untagged element, so that
      // ApplyMacro finds the content among the children in both cases.
      element = ApplyMacro(source.tag == "Template" ? source : Element{.children = {source}}, element);
    }
  }
  for (Element& child : element.children) child = Expand(std::move(child), depth);
  return element;
}

Template TemplateLibrary::Get(std::string_view address) {
  auto found = expanded_.find(address);
  if (found == expanded_.end()) {
    Element root = Expand(Source(address), 0);
    // UI/Popup/Shop is named Shop. Without a slash, rfind gives npos and npos + 1 is 0, which
    // takes the whole address.
    if (!root.Find("name")) root.Set("name", std::string(address.substr(address.rfind('/') + 1)));
    found = expanded_.emplace(address, std::move(root)).first;
  }
  // Entries of a std::map stay in place as others are added, so the handle's pointer keeps its
  // target.
  return Template(found->second);
}

void TemplateLibrary::Request(Owner owner, std::string_view address, std::function<void(Template)> onLoaded) {
  pending_.push_back({std::move(owner), std::string(address), std::move(onLoaded), Time::Frame()});
}

void TemplateLibrary::Update() {
  // A request made by a callback in this loop carries the current frame, so it waits for a later
  // one.
  while (!pending_.empty() && pending_.front().frame < Time::Frame()) {
    const Pending request = std::move(pending_.front());
    pending_.pop_front();
    if (request.owner.Alive()) Attempt([&] { request.onLoaded(Get(request.address)); });
  }
}

}  // namespace cellworks
