#include "tools/vnmachine/CommandForms.h"

#include <cctype>
#include <sstream>
#include <utility>

namespace
{

struct FormWord
{
    std::vector<std::string> alternatives;
    bool repeats = false;
};

struct Form
{
    std::vector<FormWord> words;
    // Optional groups: being before word `first`, one may as well be before word `after`.
    std::vector<std::pair<std::size_t, std::size_t>> skips;
};

bool isPlaceholder(const std::string& word)
{
    return !word.empty() && std::isupper(static_cast<unsigned char>(word.front()));
}

Form parseForm(const std::string& text)
{
    Form form;
    std::vector<std::size_t> open; // where each "[" not yet closed began
    std::istringstream in(text);
    for (std::string token; in >> token;)
    {
        while (!token.empty() && token.front() == '[')
        {
            open.push_back(form.words.size());
            token.erase(0, 1);
        }
        std::size_t closes = 0;
        while (!token.empty() && token.back() == ']')
        {
            ++closes;
            token.pop_back();
        }
        FormWord word;
        if (token.size() > 3 && token.compare(token.size() - 3, 3, "...") == 0)
        {
            word.repeats = true;
            token.resize(token.size() - 3);
        }
        for (std::size_t from = 0;;)
        {
            const std::size_t bar = token.find('|', from);
            word.alternatives.push_back(token.substr(from, bar - from));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
        form.words.push_back(std::move(word));
        for (; closes > 0 && !open.empty(); --closes)
        {
            form.skips.emplace_back(open.back(), form.words.size());
            open.pop_back();
        }
    }
    return form;
}

struct Place
{
    std::size_t at = 0;
    std::map<std::string, std::string> given;
};

// The places reachable from these by leaving optional groups out.
std::vector<Place> withSkips(const Form& form, std::vector<Place> places)
{
    for (std::size_t i = 0; i < places.size(); ++i)
        for (const auto& [first, after] : form.skips)
            if (places[i].at == first)
            {
                Place skipped{after, places[i].given};
                places.push_back(std::move(skipped));
            }
    return places;
}

std::vector<Place> step(const Form& form, const std::vector<Place>& places,
                        const std::string& typed)
{
    std::vector<Place> next;
    for (const Place& place : places)
    {
        if (place.at >= form.words.size())
            continue;
        const FormWord& word = form.words[place.at];
        Place after{place.at + 1, place.given};
        bool fits = false;
        for (const auto& alternative : word.alternatives)
            if (isPlaceholder(alternative))
            {
                after.given[alternative] = typed;
                fits = true;
            }
            else
                fits = fits || alternative == typed;
        if (!fits)
            continue;
        if (word.repeats)
            next.push_back({place.at, after.given});
        next.push_back(std::move(after));
    }
    return withSkips(form, std::move(next));
}

} // namespace

std::vector<NextWord> NextWords(const std::vector<std::string>& forms, const Words& typed)
{
    std::vector<NextWord> words;
    for (const auto& text : forms)
    {
        const Form form = parseForm(text);
        std::vector<Place> places = withSkips(form, {Place{}});
        for (const auto& word : typed)
            places = step(form, places, word);
        for (const Place& place : places)
            if (place.at < form.words.size())
                for (const auto& alternative : form.words[place.at].alternatives)
                    words.push_back({alternative, !isPlaceholder(alternative), place.given});
    }
    return words;
}
