// A small methods library written by hand in the library's schema: sets of several
// stages and classifications, little and differential methods, methods that override
// their set's class or stage, methods with and without first peals, names in other
// scripts, and two methods that give no entry.
#pragma once

#include <string_view>

namespace chimelog::test {

// Supplies a small XML method collection as one raw string, so quotes and line breaks stand
// unescaped; the text must not contain a closing bracket followed by a double quote, which would
// end it. The XML declaration follows the opening delimiter directly because XML allows nothing
// before it, not even a newline. Each set states shared properties, and a method may carry its
// own: m4 has stage 10 inside a set of stage 8, and m2 is Delight inside a Surprise set. In m1 the
// handbell date, 1901-05-01, is earlier than the towerbell date, 1908-02-08, though it comes
// second, so element order is not date order.
inline constexpr std::string_view kLibraryFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<collection date="2026-01-01" xmlns="http://www.cccbr.org.uk/methods/schemas/2007/05/methods">
  <collectionName>Hand-made library</collectionName>
  <methodSet>
    <notes>Surprise Major</notes>
    <properties>
      <stage>8</stage>
      <classification>Surprise</classification>
      <lengthOfLead>32</lengthOfLead>
      <numberOfHunts>1</numberOfHunts>
    </properties>
    <method id="m1">
      <name>Cambridge</name>
      <title>Cambridge Surprise Major</title>
      <notation>-38-14-1258-36-14-58-16-78,12</notation>
      <performances>
        <firstTowerbellPeal>
          <date>1908-02-08</date>
          <location><building>St Mary</building><town>Ashford</town><county>Kent</county><country>England</country></location>
        </firstTowerbellPeal>
        <firstHandbellPeal>
          <date>1901-05-01</date>
          <location><town>Leeds</town></location>
        </firstHandbellPeal>
      </performances>
    </method>
    <method id="m2">
      <name>Deva</name>
      <title>Deva Delight Major</title>
      <classification>Delight</classification>
      <notation>-58-14.56-36-14-58-36-14-78,12</notation>
    </method>
    <method id="m3">
      <name>Αθήνα</name>
      <title>Αθήνα Surprise Major</title>
      <notation>x38x14x56x16x12x58x14x58,12</notation>
      <performances>
        <firstHandbellPeal><date>1999-12-31</date></firstHandbellPeal>
      </performances>
    </method>
    <method id="m4">
      <name>Bowland</name>
      <title>Bowland Surprise Royal</title>
      <stage>10</stage>
      <notation>x30x14x50x16x1270x38x14x50x16x90,12</notation>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>12</stage>
      <classification>Surprise</classification>
    </properties>
    <method id="m5">
      <name>Bristol</name>
      <title>Bristol Surprise Maximus</title>
      <notation>x5Tx14.5Tx5T.36.14x7T.58.16x9T.70.18x18.9Tx18x1T,1T</notation>
      <performances>
        <firstTowerbellPeal><date>1960-04-09</date><location><town>Northampton</town></location></firstTowerbellPeal>
      </performances>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>7</stage>
      <classification></classification>
      <numberOfHunts>0</numberOfHunts>
    </properties>
    <method id="m6">
      <name>Erin</name>
      <title>Erin Triples</title>
      <notation>3.1.7.3.1.3</notation>
      <performances>
        <firstHandbellPeal><date>1870-10-10</date></firstHandbellPeal>
      </performances>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>7</stage>
      <classification>Bob</classification>
    </properties>
    <method id="m21">
      <name>Grandsire</name>
      <title>Grandsire Triples</title>
      <notation>3,1.7.1.7.1.7.1.7.1.7.1.7.1</notation>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>6</stage>
      <classification little="true">Bob</classification>
    </properties>
    <method id="m7">
      <name>Little</name>
      <title>Little Bob Minor</title>
      <notation>x16x14,12</notation>
    </method>
    <method id="m8">
      <name>Crayford</name>
      <title>Crayford Little Bob Minor</title>
      <notation>x16x14x16,12</notation>
    </method>
    <method id="m9">
      <name>Hythe</name>
      <title>Hythe Differential Little Bob Minor</title>
      <classification little="true" differential="true">Bob</classification>
      <notation>x16x14x16x12,12</notation>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>5</stage>
      <classification plain="true"/>
    </properties>
    <method id="m10">
      <name>Dunmore</name>
      <title>Dunmore Doubles</title>
      <notation>3.1.5.1.5.1,125</notation>
    </method>
    <method id="m11">
      <name>Ebony</name>
      <title>Ebony Differential Doubles</title>
      <classification differential="true"/>
      <notation>5.1.5.3.5,1</notation>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>6</stage>
      <classification trebleDodging="true"></classification>
    </properties>
    <method id="m12">
      <name>東京</name>
      <title>東京 Minor</title>
      <notation>x36x14x12,16</notation>
    </method>
    <method id="m13">
      <name>Kent</name>
      <title>Kent Treble Bob Minor</title>
      <classification>Treble Bob</classification>
      <notation>34x34.16x12x16x12x16,16</notation>
      <performances><firstTowerbellPeal><date>1750-03-03</date></firstTowerbellPeal></performances>
    </method>
  </methodSet>
  <methodSet>
    <properties>
      <stage>8</stage>
      <classification>Slow Course</classification>
    </properties>
    <method id="m14"><name>Fenwick</name><title>Fenwick Slow Course Major</title><notation>x1x</notation></method>
    <method id="m15"><name>Gosforth</name><title>Gosforth Treble Place Major</title>
      <classification>Treble Place</classification><notation>x1x</notation></method>
    <method id="m16"><name>Hexham</name><title>Hexham Alliance Major</title>
      <classification>Alliance</classification><notation>x1x</notation></method>
    <method id="m17"><name>Irthing</name><title>Irthing Hybrid Major</title>
      <classification>Hybrid</classification><notation>x1x</notation></method>
    <method id="m18"><name>Jarrow</name><title>Jarrow Place Major</title>
      <classification>Place</classification><notation>x1x</notation></method>
    <method id="m19"><name>Kelso</name><title>Kelso Wobble Major</title>
      <classification>Wobble</classification><notation>x1x</notation></method>
    <method id="m20"><name>Lanark</name><title>Lanark Surprise Forty</title>
      <classification>Surprise</classification><stage>40</stage><notation>x1x</notation></method>
  </methodSet>
</collection>
)";

}  // namespace chimelog::test
