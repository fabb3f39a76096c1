#pragma once
// The settlement of one multi-player match, as the match service reports it.
#include <string>
#include <vector>

class IMatchSettlement {
public:
    virtual ~IMatchSettlement() = default;

    virtual const std::vector<std::string>& playersSettlement() const = 0;
    virtual void setPlayersSettlement(std::vector<std::string> value) = 0;
    virtual double matchId() const = 0;
    virtual void setMatchId(double value) = 0;
    virtual double winnerId() const = 0;
    virtual void setWinnerId(double value) = 0;
    virtual double potValue() const = 0;
    virtual void setPotValue(double value) = 0;
};
