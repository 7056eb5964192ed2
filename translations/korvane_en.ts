<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TForm1</name>
    <message>
        <source>Calculation of an EET</source>
        <translation>Calculation of an EET</translation>
    </message>
    <message>
        <source>Select a language</source>
        <translation>Select a language</translation>
    </message>
    <message>
        <source>Hand times accuracy</source>
        <translation>Hand times accuracy</translation>
    </message>
    <message>
        <source>Electronic times accuracy</source>
        <translation>Electronic times accuracy</translation>
    </message>
    <message>
        <source>Bibs</source>
        <translation>Bibs</translation>
    </message>
    <message>
        <source>Hand Times</source>
        <translation>Hand Times</translation>
    </message>
    <message>
        <source>Electronic Times</source>
        <translation>Electronic Times</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Sum of deltas</source>
        <translation>Sum of deltas</translation>
    </message>
    <message>
        <source>Correction value</source>
        <translation>Correction value</translation>
    </message>
    <message>
        <source>Wrong Format !</source>
        <translation>Wrong Format !</translation>
    </message>
    <message>
        <source>For Bib</source>
        <translation>For Bib</translation>
    </message>
    <message>
        <source>Missing Bib</source>
        <translation>Missing Bib</translation>
    </message>
    <message>
        <source>Hand Time or Time from System B</source>
        <translation>Hand Time or Time from System B</translation>
    </message>
    <message>
        <source>EET Calculated</source>
        <translation>EET Calculated</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Missing Data</source>
        <translation>Missing Data</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Download the new version</source>
        <translation>Download the new version</translation>
    </message>
    <message>
        <source>Wrong format !</source>
        <translation>Wrong format !</translation>
    </message>
    <message>
        <source>Wrong format for hand time or system B !</source>
        <translation>Wrong format for hand time or system B !</translation>
    </message>
    <message>
        <source>Missing Hand Time ??</source>
        <translation>Missing Hand Time ??</translation>
    </message>
    <message>
        <source>Korvane starts with an empty sheet.</source>
        <translation>Korvane starts with an empty sheet.</translation>
    </message>
    <message>
        <source>The stored times of row %1 cannot be read: %2</source>
        <translation>The stored times of row %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation>&quot;%1&quot; is an invalid integer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid float</source>
        <translation>&quot;%1&quot; is an invalid float</translation>
    </message>
    <message>
        <source>Cannot read the settings file &quot;%1&quot;: %2</source>
        <translation>Cannot read the settings file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot write the settings file &quot;%1&quot;: %2</source>
        <translation>Cannot write the settings file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>the file is locked by another program</source>
        <translation>the file is locked by another program</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>The downloaded installer &quot;%1&quot; could not be verified as the publisher&apos;s and was not run.</source>
        <translation>The downloaded installer &quot;%1&quot; could not be verified as the publisher's and was not run.</translation>
    </message>
    <message>
        <source>The installer &quot;%1&quot; cannot be started: %2</source>
        <translation>The installer &quot;%1&quot; cannot be started: %2</translation>
    </message>
    <message>
        <source>Import times...</source>
        <translation>Import times...</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>History...</translation>
    </message>
    <message>
        <source>The calculation stands, but its journal entry is missing:</source>
        <translation>The calculation stands, but its journal entry is missing:</translation>
    </message>
    <message>
        <source>Korvane could not check for a newer version.</source>
        <translation>Korvane could not check for a newer version.</translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Save as PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Print preview (built-in template: no korvane.lrf in %1)</source>
        <translation>Print preview (built-in template: no korvane.lrf in %1)</translation>
    </message>
    <message>
        <source>Print preview - %1</source>
        <translation>Print preview - %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Directory selection</source>
        <translation>Directory selection</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>Select a directory</translation>
    </message>
    <message>
        <source>Close and install</source>
        <translation>Close and install</translation>
    </message>
    <message>
        <source>Download in progress</source>
        <translation>Download in progress</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Choose a directory</translation>
    </message>
    <message>
        <source>The installer could not be written to &quot;%1&quot;: %2</source>
        <translation>The installer could not be written to &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import times</source>
        <translation>Import times</translation>
    </message>
    <message>
        <source>Timing exports (*.csv *.txt);;All files (*)</source>
        <translation>Timing exports (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Competitor without an electronic time:</source>
        <translation>Competitor without an electronic time:</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Bib</translation>
    </message>
    <message>
        <source>Hand time</source>
        <translation>Hand time</translation>
    </message>
    <message>
        <source>Electronic time</source>
        <translation>Electronic time</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>The ten competitors marked are used, in start order.</source>
        <translation>The ten competitors marked are used, in start order.</translation>
    </message>
    <message>
        <source>No competitor of the export lacks an electronic time.</source>
        <translation>No competitor of the export lacks an electronic time.</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>forerunner</source>
        <translation>forerunner</translation>
    </message>
    <message>
        <source>Columns of the export</source>
        <translation>Columns of the export</translation>
    </message>
    <message>
        <source>The headers of this export are not known. Which column holds what?</source>
        <translation>The headers of this export are not known. Which column holds what?</translation>
    </message>
    <message>
        <source>Start order</source>
        <translation>Start order</translation>
    </message>
    <message>
        <source>(the file&apos;s order)</source>
        <translation>(the file's order)</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>History of calculations</source>
        <translation>History of calculations</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Missing bib</source>
        <translation>Missing bib</translation>
    </message>
    <message>
        <source>EET</source>
        <translation>EET</translation>
    </message>
    <message>
        <source>%1 damaged line(s) of the journal were skipped: a calculation was cut short.</source>
        <translation>%1 damaged line(s) of the journal were skipped: a calculation was cut short.</translation>
    </message>
    <message>
        <source>Load into sheet</source>
        <translation>Load into sheet</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
</context>
</TS>
